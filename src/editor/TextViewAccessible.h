#pragma once
// The editor view as assistive technology sees it: an editable text that is
// asked for its characters a range at a time; the whole text is never handed
// over. Its offsets count UTF-16 units, as Qt's do (Utf16Offsets.h); the
// document's byte offsets stay inside.

#include <QAccessibleWidget>

class TextView;
struct TextChange;

class TextViewAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit TextViewAccessible(TextView *view);

    // Makes Qt ask this class for every TextView.
    static void install();

    void *interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

    // The most text one answer, or one announcement, gives.
    static constexpr int MaxAnswer = 64 * 1024;

    // Announcements to assistive technology, made only while one listens:
    // a caret move or a changed selection, and an edit (its text bounded).
    static void announceSelection(TextView *view, int anchor, int position, bool hadSelection);
    static void announceChange(TextView *view, const TextChange &change);
    // Sends the announcements to listener instead of the platform (tests;
    // the offscreen platform has no assistive technology). Null: the platform.
    using Listener = void (*)(QAccessibleEvent *event);
    static void setListener(Listener listener);

private:
    TextView *view() const;
    // Between the interface's offsets and the document's.
    int toUnits(int bytes) const;
    int toBytes(int units) const;
    static int toUnits(TextView *view, int bytes);
    // The unit of text around offset: [start, end), in the interface's
    // offsets and in the document's.
    void unitAt(int offset, QAccessible::TextBoundaryType type, int &start, int &end) const;
    void byteUnitAt(int offset, QAccessible::TextBoundaryType type, int &start, int &end) const;
};
