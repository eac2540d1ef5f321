#pragma once
// A numeric text field with up and down buttons, with the semantics the small
// dialogs rely on: the limit rule lets every value pass while MinValue equals
// MaxValue, typed text is limited only when the field is left, and changed()
// follows every change of the text, typed or set in code. QSpinBox limits as
// you type and cannot express the equal-limits rule, hence a line edit.

#include <QLineEdit>
#include <QStringView>

class QToolButton;

// The limit rule: with MinValue and MaxValue different, a value below
// MinValue becomes MinValue, else a value above MaxValue becomes MaxValue
// (so with MaxValue below MinValue, every value from MinValue up becomes
// MaxValue); with them equal every value passes unchanged.
int SpinLimit(int value, int minValue, int maxValue);

// The text read as a decimal integer (blanks around it and a sign allowed;
// a number beyond the int range saturates), or minValue when it is none.
int SpinTextValue(QStringView text, int minValue);

class TSpinEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    // Changing a limit does not touch the present value.
    int minValue() const { return minValue_; }
    void setMinValue(int value) { minValue_ = value; }
    int maxValue() const { return maxValue_; }
    void setMaxValue(int value) { maxValue_ = value; }
    int increment() const { return increment_; }
    void setIncrement(int value) { increment_ = value; }

    // The text as a number, not limited; minValue() when it is not a number.
    int value() const;
    // Writes the limited value's text, only when it differs from the present one.
    void setValue(int value);
    // This field's limit rule.
    int checkValue(int value) const { return SpinLimit(value, minValue_, maxValue_); }
    // What leaving the field does: rewrite the value when the rule changes it.
    void applyLimit();

    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

public slots:
    void upClick();
    void downClick();

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void step(int delta);
    bool isAcceptedText(const QString &typed) const;

    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
    QToolButton *up_;
    QToolButton *down_;
};
