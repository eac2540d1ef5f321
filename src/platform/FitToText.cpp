#include "platform/FitToText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

const char *const kDesigned = "designedGeometry";
const char *const kDesignedSize = "designedSize";

QString withoutMnemonic(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('&'))
            text.remove(i, 1); // "&&" keeps one
    return text;
}

bool isSeparator(const QWidget *w) {
    const auto *frame = qobject_cast<const QFrame *>(w);
    return frame && !qobject_cast<const QLabel *>(w) && frame->frameShape() == QFrame::HLine;
}

bool growsLeft(const QWidget *w) {
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && (label->alignment() & Qt::AlignRight);
}

// What a control's text needs, at least its designed size.
QSize needed(const QWidget *w, QSize designed) {
    const QFontMetrics fm(w->font());
    QSize need = designed;
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (!label->text().isEmpty())
            need = need.expandedTo(label->sizeHint());
    } else if (const auto *button = qobject_cast<const QPushButton *>(w)) {
        // The text, the icon and the bevel; not the style's least button
        // width, which the designed size already answers.
        const int frame = w->style()->pixelMetric(QStyle::PM_ButtonMargin) + 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        int width = fm.horizontalAdvance(withoutMnemonic(button->text())) + frame;
        if (!button->icon().isNull())
            width += button->iconSize().width() + 4;
        need = need.expandedTo(QSize(width, fm.height() + 6));
    } else if (qobject_cast<const QRadioButton *>(w) || qobject_cast<const QCheckBox *>(w)) {
        need = need.expandedTo(QSize(w->sizeHint().width(), fm.height()));
    } else if (w->findChild<QLineEdit *>() || qobject_cast<const QLineEdit *>(w)) {
        need = need.expandedTo(QSize(designed.width(), fm.height() + 4));
    }
    return need;
}

bool rowsOverlap(const QRect &a, const QRect &b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }
bool columnsOverlap(const QRect &a, const QRect &b) { return a.left() <= b.right() && b.left() <= a.right(); }

} // namespace

void FitToText(QWidget &form) {
    std::vector<QWidget *> controls;
    for (QObject *child : form.children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow())
            controls.push_back(w);
    }
    if (!form.property(kDesignedSize).isValid())
        form.setProperty(kDesignedSize, form.size());
    for (QWidget *w : controls) {
        if (w->property(kDesigned).isValid())
            continue;
        // A control only placed, never sized, is as large as its content.
        QRect r = w->geometry();
        if (!w->testAttribute(Qt::WA_Resized))
            r.setSize(w->sizeHint());
        w->setProperty(kDesigned, r);
    }
    const QSize designedForm = form.property(kDesignedSize).toSize();

    const std::size_t n = controls.size();
    std::vector<QRect> designed(n), placed(n);
    for (std::size_t i = 0; i < n; ++i) {
        designed[i] = controls[i]->property(kDesigned).toRect();
        placed[i] = QRect(designed[i].topLeft(), needed(controls[i], designed[i].size()));
    }

    // Across: a right-aligned label grows into the room on its left as far
    // as the form's edge allows; everything else grows to the right and
    // pushes what stands beside it on its rows. Controls that start at the
    // same place stay aligned: they move together.
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return designed[a].x() < designed[b].x(); });
    for (std::size_t k = 0; k < n;) {
        std::size_t end = k;
        while (end < n && designed[order[end]].x() == designed[order[k]].x())
            ++end;
        int shift = 0;
        for (std::size_t g = k; g < end; ++g) {
            const std::size_t i = order[g];
            if (growsLeft(controls[i])) {
                const int extra = placed[i].width() - designed[i].width();
                placed[i].moveLeft(std::min(designed[i].x(), std::max(4, designed[i].x() - extra)));
                continue;
            }
            for (std::size_t m = 0; m < k; ++m) {
                const std::size_t j = order[m];
                if (designed[j].right() < designed[i].left() && rowsOverlap(designed[i], designed[j]))
                    shift = std::max(shift, placed[j].right() + (designed[i].left() - designed[j].right()) - designed[i].x());
            }
        }
        for (std::size_t g = k; g < end; ++g)
            if (!growsLeft(controls[order[g]]))
                placed[order[g]].moveLeft(designed[order[g]].x() + shift);
        k = end;
    }

    // Down, the same way: what stands below a control in its columns moves
    // down by as much as the control grew or moved; a row moves together.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return designed[a].y() < designed[b].y(); });
    for (std::size_t k = 0; k < n;) {
        std::size_t end = k;
        while (end < n && designed[order[end]].y() == designed[order[k]].y())
            ++end;
        int shift = 0;
        for (std::size_t g = k; g < end; ++g) {
            const std::size_t i = order[g];
            for (std::size_t m = 0; m < k; ++m) {
                const std::size_t j = order[m];
                if (designed[j].bottom() < designed[i].top()
                    && (columnsOverlap(designed[i], designed[j]) || columnsOverlap(placed[i], placed[j])))
                    shift = std::max(shift, placed[j].bottom() + (designed[i].top() - designed[j].bottom()) - designed[i].y());
            }
        }
        for (std::size_t g = k; g < end; ++g)
            placed[order[g]].moveTop(designed[order[g]].y() + shift);
        k = end;
    }

    // The form: its designed margins around what it holds, and room for its
    // title beside the title bar's buttons.
    int right = 0, bottom = 0, designedRight = 0, designedBottom = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (isSeparator(controls[i]))
            continue;
        right = std::max(right, placed[i].right());
        bottom = std::max(bottom, placed[i].bottom());
        designedRight = std::max(designedRight, designed[i].right());
        designedBottom = std::max(designedBottom, designed[i].bottom());
    }
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(form.windowTitle()) + 80;
    const int width = std::max({designedForm.width(), right + designedForm.width() - designedRight, titleWidth});
    const int height = std::max(designedForm.height(), bottom + designedForm.height() - designedBottom);
    for (std::size_t i = 0; i < n; ++i) {
        if (isSeparator(controls[i]))
            placed[i].setWidth(designed[i].width() + width - designedForm.width());
        controls[i]->setGeometry(placed[i]);
    }
    if (form.isWindow())
        form.setFixedSize(width, height);
    else
        form.resize(width, height);
}
