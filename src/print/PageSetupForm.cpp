// Unit ps: the page-setup dialog.

#include "print/PageSetupForm.h"

#include "lang/UiStrings.h"
#include "platform/FitToText.h"
#include "platform/FixedDialog.h"
#include "platform/SpinEdit.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

// The preview's canvas: it paints through its owner's handler.
class PaintBoxWidget : public QWidget {
public:
    PaintBoxWidget(std::function<void(QPainter &)> onPaint, QWidget *parent)
        : QWidget(parent), onPaint_(std::move(onPaint)) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        onPaint_(painter);
    }

private:
    std::function<void(QPainter &)> onPaint_;
};

TSpinEdit *makeMarginEdit(QWidget *parent, const char *name, int left, int top) {
    auto *edit = new TSpinEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(left, top, 73, 22);
    // Equal limits let every value pass until the page is known.
    edit->setMinValue(0);
    edit->setMaxValue(0);
    edit->setValue(0);
    return edit;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, int left, int top,
                  QWidget *buddy = nullptr) {
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText); // captions come from language files
    label->move(left, top);
    label->adjustSize();
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, int left, int top) {
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, 75, 25);
    button->setAutoDefault(false);
    return button;
}

// A label sized to its caption; a right-aligned one keeps its right edge.
void setCaption(QLabel *label, const QString &caption, bool rightAligned = false) {
    const int right = label->x() + label->width();
    label->setText(caption);
    label->adjustSize();
    if (rightAligned)
        label->move(right - label->width(), label->y());
}

// Rectangle(X1, Y1, X2, Y2) of the classic canvas: outline in the pen, inside
// in the brush, the right and bottom edges just outside the shape.
void rectangle(QPainter &canvas, const EdgeRect &r) {
    if (r.isEmpty())
        return;
    canvas.drawRect(r.left, r.top, r.width() - 1, r.height() - 1);
}

} // namespace

TPSForm::TPSForm(const TUiStrings &strings, QWidget *parent) : QDialog(parent), strings_(strings) {
    MakeFixedDialog(*this);
    setObjectName(QStringLiteral("PSForm"));
    setWindowTitle(tr("Page setup"));
    setFixedSize(348, 259);

    PaintBox = new PaintBoxWidget([this](QPainter &canvas) { PaintBoxPaint(canvas); }, this);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->setGeometry(96, 40, 153, 129);

    // Created in tab order.
    t = makeMarginEdit(this, "t", 136, 8);
    r = makeMarginEdit(this, "r", 256, 88);
    l = makeMarginEdit(this, "l", 16, 88);
    b = makeMarginEdit(this, "b", 136, 176);

    Label5 = makeLabel(this, "Label5", tr("Top margin"), 75, 11, t);
    Label5->resize(53, Label5->height());
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCaption(Label5, Label5->text(), true);
    Label6 = makeLabel(this, "Label6", tr("Bottom margin"), 61, 179, b);
    Label6->resize(67, Label6->height());
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCaption(Label6, Label6->text(), true);
    Label7 = makeLabel(this, "Label7", tr("Right"), 256, 72, r);
    Label8 = makeLabel(this, "Label8", tr("Left"), 16, 72, l);
    Label1 = makeLabel(this, "Label1", tr("mm"), 16, 112);
    Label2 = makeLabel(this, "Label2", tr("mm"), 216, 11);
    Label3 = makeLabel(this, "Label3", tr("mm"), 256, 112);
    Label4 = makeLabel(this, "Label4", tr("mm"), 216, 179);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 216, 329, 2);

    BitBtn1 = makeButton(this, "BitBtn1", 184, 224);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true); // Enter
    BitBtn2 = makeButton(this, "BitBtn2", 264, 224);
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn3 = makeButton(this, "BitBtn3", 264, 176);
    BitBtn3->setText(tr("Page..."));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject); // Esc too, as any dialog's
    connect(BitBtn3, &QPushButton::clicked, this, &TPSForm::BitBtn3Click);

    for (TSpinEdit *edit : {t, r, l, b})
        connect(edit, &TSpinEdit::changed, this, [this, edit] { tChange(edit); });
    FitToText(*this); // the designed layout
}

void TPSForm::FormShow() {
    BitBtn1->setText(strings_.str("ok"));
    BitBtn2->setText(strings_.str("cancel"));
    BitBtn3->setText(strings_.str("page"));
    setCaption(Label5, strings_.str("top"), true);
    setCaption(Label6, strings_.str("bottom"), true);
    setCaption(Label7, strings_.str("right"));
    setCaption(Label8, strings_.str("left"));
    setWindowTitle(strings_.str("page setup w"));
    FitToText(*this);
}

void TPSForm::showEvent(QShowEvent *event) {
    FormShow();
    QDialog::showEvent(event);
}

PrinterMetrics TPSForm::printerNow() const { return CurrentPrinter ? CurrentPrinter() : PrinterMetrics{}; }

Margins TPSForm::FieldMargins() const { return {t->value(), b->value(), l->value(), r->value()}; }

void TPSForm::tChange(TSpinEdit *sender) {
    // A field being emptied to type anew changes nothing yet.
    if (sender->text().isEmpty())
        return;
    // Opposite margins together may take all but 10 mm of the page; a
    // limit never moves a value, it only acts when a value is set or left.
    const MarginLimits limits = marginLimits(FieldMargins(), printerNow());
    r->setMaxValue(limits.right);
    l->setMaxValue(limits.left);
    b->setMaxValue(limits.bottom);
    t->setMaxValue(limits.top);
    PaintBox->repaint();
}

void TPSForm::BitBtn3Click() {
    if (PrinterSetup)
        PrinterSetup();
    // Another printer, paper or orientation: new limits and a new preview.
    tChange(t);
}

void TPSForm::PaintBoxPaint(QPainter &canvas) {
    const PreviewGeometry g = previewGeometry(PaintBox->width(), PaintBox->height(), printerNow(), FieldMargins());
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(Qt::black);
    canvas.setBrush(QColor(0x80, 0x80, 0x80));
    rectangle(canvas, g.background);
    canvas.setBrush(Qt::black);
    rectangle(canvas, g.shadow);
    canvas.setBrush(Qt::white);
    rectangle(canvas, g.page);
    const QColor silver(0xC0, 0xC0, 0xC0);
    canvas.setPen(silver);
    canvas.setBrush(silver);
    rectangle(canvas, g.printable);
}
