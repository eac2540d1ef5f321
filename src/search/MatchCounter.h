#pragma once
// Counts the matches of a find text in the whole document without making
// the window wait: the window copies the text a piece at a time (a copy of
// a few megabytes, read where the text lies) and a worker thread counts
// each piece, so typing goes on while a gigabyte is counted. An edit makes
// the count start again; a result for an older text is dropped.

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TRichEdit;

class TMatchCounter : public QObject {
    Q_OBJECT
public:
    explicit TMatchCounter(TRichEdit &editor, QObject *parent = nullptr);
    // Waits for the piece being counted, if any.
    ~TMatchCounter() override;

    // Counts the matches of what (search options stWholeWord, stMatchCase)
    // afresh; an empty text stops counting.
    void Start(const std::string &what, unsigned options);
    void Stop();
    // The text changed: the count starts again a moment later, so a burst
    // of keys costs one count.
    void TextChanged();

    bool Active() const { return !what_.empty(); }
    // The count of the text as it is, once it is known.
    std::optional<std::int64_t> Result() const { return result_; }
    // Told when counting starts and when a result is known.
    std::function<void()> OnChange;

    // Bytes copied and counted at a time.
    static constexpr int PieceSize = 4 << 20;
    // Waits until the count is known (for tests).
    void WaitForResult();

private:
    void restart();
    void nextPiece();

    TRichEdit &editor_;
    QThreadPool pool_;
    QTimer restartDue_;
    std::string what_;
    unsigned options_ = 0;
    int generation_ = 0;
    bool pieceOut_ = false;
    std::int64_t count_ = 0;
    int next_ = 0; // where the next match may start
    std::optional<std::int64_t> result_;
};
