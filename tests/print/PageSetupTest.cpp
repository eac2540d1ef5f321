/*
 * Runs the main window's page setup command and checks what its dialog shows, limits, stores and
 * draws. No user is involved: a test queues an answer first, then executes the command, and the
 * queued callback does its checks while the dialog is up and returns the dialog's result. Margins
 * travel from the settings into the fields at each show and back only when the result is Accepted.
 * The limits and the preview come from the fields together with the current printer, which is the
 * form's own PDF printer unless a test replaces CurrentPrinter.
 */
#include "support/FormFixture.h"

#include "print/Printing.h"

#include "codepage/Cp1251.h"
#include "platform/SpinEdit.h"
#include "print/MmConvert.h"
#include "print/PageSetupForm.h"

#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>

namespace {

// The printer of the worked figures: 4800 × 6800 pixels at 600 per inch,
// 203 × 288 mm.
const PrinterMetrics Worked{4800, 6800, 600, 600};

class PageSetup : public FormFixture {
protected:
    // Belongs to the main window; it is null until the base SetUp has built that window.
    TPSForm *ps = nullptr;

    // The base must run first, since it supplies form. PDF output with a fixed paper and
    // orientation makes the page 210 × 297 mm whatever printers the system has.
    void SetUp() override {
        FormFixture::SetUp();
        ps = form->PSForm;
        QPrinter &printer = form->Printing->PrinterDevice();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        setMargins(10, 10, 20, 10); // the defaults of a new settings file
    }

    // The order is top, bottom, left, right, the same as in margins() but not as in maxima().
    void setMargins(int top, int bottom, int left, int right) {
        form->Settings.MarginTop = top;
        form->Settings.MarginBottom = bottom;
        form->Settings.MarginLeft = left;
        form->Settings.MarginRight = right;
    }

    // Runs Page setup; inside sees the dialog while it is up.
    void pageSetup(int result, std::function<void()> inside = {}) {
        // The callback is stored before it runs, so it holds copies of result and inside. What
        // inside itself captures by reference stays alive, because Execute() below runs the
        // callback before pageSetup returns.
        dialogs.modalAnswers.push_back([=, this](QDialog *d) {
            EXPECT_EQ(d, ps);
            if (inside)
                inside();
            // Stands in for the button: no click takes place, so the command sees only this
            // result.
            return result;
        });
        form->FilePageSetup->Execute();
    }

    // The order is right, left, bottom, top. Each maximum is the page size less the opposite
    // margin and 10 mm.
    static std::vector<int> maxima(TPSForm *ps) {
        return {ps->r->maxValue(), ps->l->maxValue(), ps->b->maxValue(), ps->t->maxValue()};
    }

    static std::vector<int> margins(const TSettingsRecord &s) {
        return {s.MarginTop, s.MarginBottom, s.MarginLeft, s.MarginRight};
    }
};

// Two shows of one dialog with the strings changed in between: captions set only at construction
// would fail the second.
TEST_F(PageSetup, CaptionsComeFromTheStringsAtEveryShow) {
    pageSetup(QDialog::Rejected, [&] {
        EXPECT_EQ(ps->windowTitle(), "Page setup");
        EXPECT_EQ(ps->Label5->text(), "Top");
        EXPECT_EQ(ps->Label6->text(), "Bottom");
        EXPECT_EQ(ps->Label7->text(), "Right");
        EXPECT_EQ(ps->Label8->text(), "Left");
        EXPECT_EQ(ps->BitBtn1->text(), "Ok");
        EXPECT_EQ(ps->BitBtn2->text(), "Cancel");
        EXPECT_EQ(ps->BitBtn3->text(), "Page...");
        // The right-aligned captions end where their field begins.
        EXPECT_EQ(ps->Label5->geometry().right() + 1, 128);
        // QRect::right() is the last column inside, left + width - 1, so 1 is added to get the
        // edge itself.
        EXPECT_EQ(ps->Label6->geometry().right() + 1, 128);
    });

    const struct {
        const char *key;
        const char *text;
    } changed[] = {{"top", "Верх"}, {"bottom", "<b>Низ</b>"}, {"right", "Право"}, {"left", "Лево"},
                   {"ok", "Да"}, {"cancel", "Отмена"}, {"page", "Лист..."}, {"page setup w", "Страница"}};
    // The string table takes Windows-1251 bytes. An assertion stops here if a key is refused,
    // before the caption checks can fail for that reason.
    for (const auto &c : changed)
        ASSERT_TRUE(form->UiStrings.set(c.key, cp1251::encode(QString::fromUtf8(c.text))));
    pageSetup(QDialog::Rejected, [&] {
        EXPECT_EQ(ps->windowTitle(), QString::fromUtf8("Страница"));
        EXPECT_EQ(ps->Label5->text(), QString::fromUtf8("Верх"));
        EXPECT_EQ(ps->Label6->text(), QString::fromUtf8("<b>Низ</b>"));
        EXPECT_EQ(ps->Label6->textFormat(), Qt::PlainText); // shown as it stands
        EXPECT_EQ(ps->Label7->text(), QString::fromUtf8("Право"));
        EXPECT_EQ(ps->Label8->text(), QString::fromUtf8("Лево"));
        EXPECT_EQ(ps->BitBtn1->text(), QString::fromUtf8("Да"));
        EXPECT_EQ(ps->BitBtn2->text(), QString::fromUtf8("Отмена"));
        EXPECT_EQ(ps->BitBtn3->text(), QString::fromUtf8("Лист..."));
        // The right edge is the fixed one: a longer caption has to extend to the left and not into
        // the field.
        EXPECT_EQ(ps->Label6->geometry().right() + 1, 128);
    });
}

TEST_F(PageSetup, LimitsFollowTheOppositeFieldAndThePage) {
    // Replaces the form's A4 printer, so the limits start from 203 × 288 mm: right is 203 - 20 -
    // 10 = 173 and top is 288 - 10 - 10 = 268.
    ps->CurrentPrinter = [] { return Worked; };
    pageSetup(QDialog::Rejected, [&] {
        EXPECT_EQ(maxima(ps), (std::vector<int>{173, 183, 268, 268}));
        // A change of one field moves the limit of its opposite only.
        ps->l->setValue(40);
        // Right is now 203 - 40 - 10 = 153.
        EXPECT_EQ(maxima(ps), (std::vector<int>{153, 183, 268, 268}));
        ps->b->setValue(100);
        // Top is now 288 - 100 - 10 = 178.
        EXPECT_EQ(maxima(ps), (std::vector<int>{153, 183, 268, 178}));

        // Emptying a field changes nothing.
        ps->t->setText(QString());
        // An empty top read as 0 would have raised bottom to 288 - 0 - 10 = 278; it keeps 268.
        EXPECT_EQ(maxima(ps), (std::vector<int>{153, 183, 268, 178}));

        // Left at WidthMm - 10 leaves right a maximum equal to its minimum:
        // every value passes; one more and the maximum turns negative.
        // (typed: setting it would hold it to its own limit of 183).
        ps->l->setText("193");
        EXPECT_EQ(ps->r->maxValue(), 0);
        ps->r->setValue(50);
        EXPECT_EQ(ps->r->value(), 50);
        ps->l->setText("194");
        EXPECT_EQ(ps->r->maxValue(), -1);
        ps->r->setValue(5);
        // At -1 the maximum differs from the minimum again, so the range applies and 5 is brought
        // down to it.
        EXPECT_EQ(ps->r->value(), -1);
    });
}

TEST_F(PageSetup, TheFormsPrinterGivesThePage) {
    // CurrentPrinter is left alone here, so right is 210 - 20 - 10 = 180 and top is 297 - 10 - 10
    // = 277.
    pageSetup(QDialog::Rejected, [&] {
        // A4, 210 × 297 mm.
        EXPECT_EQ(maxima(ps), (std::vector<int>{180, 190, 277, 277}));
    });
}

TEST_F(PageSetup, OkStoresTheFieldsAsTheyReportThem) {
    pageSetup(QDialog::Accepted, [&] {
        EXPECT_EQ(ps->t->value(), 10);
        EXPECT_EQ(ps->b->value(), 10);
        EXPECT_EQ(ps->l->value(), 20);
        EXPECT_EQ(ps->r->value(), 10);
        ps->t->setText("25");
        ps->l->setText("15");
        // Typed beyond the limit and confirmed without leaving the field.
        ps->r->setText("500");
    });
    // Right's limit was 210 - 15 - 10 = 185, yet 500 is stored: OK takes what the field reports
    // and does not clamp it. Bottom was not touched and keeps its 10.
    EXPECT_EQ(margins(form->Settings), (std::vector<int>{25, 10, 15, 500}));
}

TEST_F(PageSetup, EnterIsOkAndEscIsCancelFromAField) {
    // sendEvent delivers before it returns, so the dialog's state can be checked on the next line.
    // The key goes to the field, as it would when typing, and has to take effect on the dialog
    // from there.
    auto key = [&](QWidget *to, int k) {
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(to, &down);
    };
    // Queued directly and not through pageSetup, because the result must be the one the key gave
    // the dialog.
    dialogs.modalAnswers.push_back([&](QDialog *) {
        ps->t->setText("300");
        key(ps->t, Qt::Key_Return);
        EXPECT_FALSE(ps->isVisible()); // closed by the key
        return ps->result();
    });
    form->FilePageSetup->Execute();
    EXPECT_EQ(form->Settings.MarginTop, 300); // as typed: no limit was applied

    dialogs.modalAnswers.push_back([&](QDialog *) {
        ps->b->setText("30");
        key(ps->b, Qt::Key_Escape);
        EXPECT_FALSE(ps->isVisible());
        return ps->result();
    });
    form->FilePageSetup->Execute();
    EXPECT_EQ(form->Settings.MarginBottom, 10);
}

// The same dialog object serves every use. Its fields outlive a cancel, so only reloading them at
// the next show brings the settings back.
TEST_F(PageSetup, CancelStoresNothingAndTheNextUseStartsFromTheSettings) {
    pageSetup(QDialog::Rejected, [&] {
        ps->t->setText("33");
        ps->b->setText("44");
    });
    EXPECT_EQ(margins(form->Settings), (std::vector<int>{10, 10, 20, 10}));
    EXPECT_EQ(ps->t->text(), "33"); // the fields keep what was typed

    pageSetup(QDialog::Rejected, [&] {
        EXPECT_EQ(ps->t->value(), 10);
        EXPECT_EQ(ps->b->value(), 10);
    });
}

TEST_F(PageSetup, PageButtonShowsThePrinterSetupAndTheLimitsFollowIt) {
    // Changes the form's own printer, which the limits must then be read from again.
    dialogs.printerSetupAnswers.push_back([](QPrinter &printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    pageSetup(QDialog::Rejected, [&] {
        ASSERT_EQ(maxima(ps), (std::vector<int>{180, 190, 277, 277}));
        ps->BitBtn3->click();
        EXPECT_EQ(dialogs.printerSetupRequests, 1);
        // The page is now 297 × 210 mm: right is 297 - 20 - 10 = 267 and bottom is 210 - 10 - 10 =
        // 190.
        EXPECT_EQ(maxima(ps), (std::vector<int>{267, 277, 190, 190}));
        // Values stay; only the limits moved.
        EXPECT_EQ(ps->l->value(), 20);
    });
}

TEST_F(PageSetup, PreviewDrawsThePreviewGeometryOfTheFields) {
    ps->CurrentPrinter = [] { return Worked; };
    pageSetup(QDialog::Rejected, [&] {
        ASSERT_EQ(ps->PaintBox->size(), QSize(153, 129));
        auto check = [&](const char *what) {
            // Computed anew from the fields at each call, so the second check fails if the drawing
            // still follows the settings.
            const PreviewGeometry g = previewGeometry(153, 129, Worked, ps->FieldMargins());
            const QImage image = ps->PaintBox->grab().toImage();
            const QColor grey(0x80, 0x80, 0x80), silver(0xC0, 0xC0, 0xC0);
            // The points lie on both sides of each border. Right and bottom edges are exclusive:
            // with the starting margins the printable part is (45, 12, 112, 117), so (111, 116) is
            // its last silver pixel and (112, 117) is already white.
            const struct {
                QPoint at;
                QColor color;
            } samples[] = {
                {{0, 0}, Qt::black}, // the background's outline
                {{2, 2}, grey},
                {{g.page.right + 2, g.page.bottom + 2}, Qt::black}, // shadow
                {{g.page.left, g.page.top + 1}, Qt::black},         // the page's outline
                {{g.page.left + 1, g.page.top + 1}, Qt::white},
                {{g.printable.left - 1, g.printable.top - 1}, Qt::white},
                {{g.printable.left, g.printable.top}, silver},
                {{g.printable.right - 1, g.printable.bottom - 1}, silver},
                {{g.printable.right, g.printable.bottom}, Qt::white},
            };
            for (const auto &s : samples)
                EXPECT_EQ(image.pixelColor(s.at), s.color)
                    << what << " at " << s.at.x() << "," << s.at.y();
        };
        check("settings");
        ps->t->setValue(80);
        ps->r->setValue(40);
        check("after an edit");
    });
}

} // namespace
