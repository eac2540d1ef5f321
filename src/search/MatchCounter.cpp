/*
 * Counts by a chain of steps: a piece of text is copied on this object's thread, one worker thread
 * tallies the copy, and a queued report adds the tally and asks for the next piece. The counting
 * state is touched only on this object's thread, since the worker has its own copies. At most one
 * piece is out at a time, and a report whose generation is no longer current is not added.
 */
#include "search/MatchCounter.h"

#include "codepage/TextMatcher.h"
#include "editor/RichEdit.h"
#include "search/FindAround.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

TMatchCounter::TMatchCounter(TRichEdit &editor, QObject *parent) : QObject(parent), editor_(editor) {
    pool_.setMaxThreadCount(1);
    restartDue_.setSingleShot(true);
    restartDue_.setInterval(150);
    connect(&restartDue_, &QTimer::timeout, this, &TMatchCounter::restart);
}

// The worker posts its report to this object, so it must finish first; Qt drops a report still
// queued.
TMatchCounter::~TMatchCounter() { pool_.waitForDone(); }

void TMatchCounter::Start(const std::string &what, unsigned options) {
    what_ = what;
    options_ = options;
    restartDue_.stop();
    restart();
}

void TMatchCounter::Stop() { Start({}, 0); }

void TMatchCounter::TextChanged() {
    if (!Active())
        return;
    // A result for the old text is dropped at once; the new count waits
    // for a pause in the typing.
    ++generation_;
    result_.reset();
    restartDue_.start();
    if (OnChange)
        OnChange();
}

void TMatchCounter::restart() {
    ++generation_;
    result_.reset();
    count_ = 0;
    next_ = 0;
    // With a piece still out, its stale report starts the new count from the zeroed position.
    if (Active() && !pieceOut_)
        nextPiece();
    if (OnChange)
        OnChange();
}

void TMatchCounter::nextPiece() {
    const int length = editor_.GetTextLen();
    const TMatchBytes m = MatchBytes(editor_.Encoding(), what_, (options_ & stMatchCase) != 0);
    if (next_ >= length || length - next_ < m.least) {
        result_ = count_;
        if (OnChange)
            OnChange();
        return;
    }
    const int to = int(std::min<std::int64_t>(length, std::int64_t(next_) + PieceSize));
    const int pieceStart = std::max(0, next_ - TallyContext);
    // A match starting just before to must fit: three characters, case-blind in UTF-8, give most
    // 12, so with to at 4194304 the piece ends at 4194323.
    const int pieceEnd = int(std::min<std::int64_t>(length, std::int64_t(to) + m.most - 1 + TallyContext));
    std::string piece = editor_.TextRange(pieceStart, pieceEnd - pieceStart);
    TMatchTally tally{0, next_};
    pieceOut_ = true;
    const int generation = generation_;
    // In the document's encoding (a piece may start inside a UTF-8
    // character: its bytes there match nothing).
    pool_.start([this, piece = std::move(piece), pieceStart, to, tally, generation, what = what_,
                 options = options_, encoding = editor_.Encoding()]() mutable {
        TallyMatches(
            [&](std::string_view text, int start, int len) {
                return FindMatch(encoding, SplitText(text), what, start, len, options);
            },
            piece, pieceStart, to, tally);
        QMetaObject::invokeMethod(
            this,
            [this, tally, generation] {
                pieceOut_ = false;
                // While the timer runs, restart() will begin the count, so nothing is started
                // here.
                if (generation != generation_) {
                    // The text or the find text changed meanwhile.
                    if (Active() && !restartDue_.isActive() && !result_)
                        nextPiece();
                    return;
                }
                count_ += tally.count;
                next_ = tally.next;
                nextPiece();
            },
            Qt::QueuedConnection);
    });
}

void TMatchCounter::WaitForResult() {
    while (Active() && !result_) {
        if (restartDue_.isActive()) {
            restartDue_.stop();
            restart();
        }
        // The finished worker has only queued its report; processEvents delivers it, which may
        // send out another piece, hence the loop.
        pool_.waitForDone();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
