/*
 * Keeps stored starts and a pending shift that start() adds back, so edits near each other rewrite
 * few entries. shiftAfter() moves the boundary of that shift through applyStep() and backStep(),
 * while insert() and remove() keep it beside the same lines as indices change. Once the boundary
 * reaches the last line, the shift is dropped.
 */
#include "text/LineIndex.h"

#include <algorithm>
#include <cstring>

void LineIndex::assign(std::vector<int32_t> starts) {
    if (starts.empty())
        starts.push_back(0);
    // Spare capacity becomes room for new lines, up to a share of the count.
    const size_t spare = std::max<size_t>(starts.size() / 8, 1024);
    raw_.adopt(std::move(starts), spare);
    stepLine_ = 0;
    stepDelta_ = 0;
}

int LineIndex::lineOf(int pos) const {
    int lo = 0, hi = count() - 1;
    while (lo < hi) {
        // Rounds up: with lo 3 and hi 4, rounding down would pick 3 again and never end.
        const int mid = lo + (hi - lo + 1) / 2;
        if (start(mid) <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// upTo must not lie before stepLine_, or lines already shifted would be shifted again.
void LineIndex::applyStep(int upTo) {
    upTo = std::min(upTo, count() - 1);
    if (stepDelta_ != 0) {
        for (int i = stepLine_ + 1; i <= upTo; ++i)
            raw(i) += stepDelta_;
    }
    stepLine_ = upTo;
    if (stepLine_ >= count() - 1) {
        stepLine_ = count() - 1;
        stepDelta_ = 0;
    }
}

void LineIndex::backStep(int downTo) {
    if (stepDelta_ != 0) {
        for (int i = downTo + 1; i <= stepLine_; ++i)
            raw(i) -= stepDelta_;
    }
    stepLine_ = downTo;
}

void LineIndex::shiftAfter(int line, int delta) {
    if (delta == 0)
        return;
    if (stepDelta_ == 0) {
        stepLine_ = line;
        stepDelta_ = delta;
    } else if (line >= stepLine_) {
        applyStep(line);
        stepDelta_ += delta;
        if (stepLine_ != line) { // the step ran off the end: start it afresh
            stepLine_ = line;
            stepDelta_ = delta;
        }
    } else if (line >= stepLine_ - count() / 10) {
        backStep(line);
        stepDelta_ += delta;
    } else {
        applyStep(count() - 1);
        stepLine_ = line;
        stepDelta_ = delta;
    }
    if (stepLine_ >= count() - 1) {
        stepLine_ = count() - 1;
        stepDelta_ = 0;
    }
}

void LineIndex::insert(int at, const int32_t *starts, int n) {
    if (n <= 0)
        return;
    // Lines up to stepLine_ hold true values; later ones lack the step.
    const bool belowStep = at <= stepLine_;
    // start() will add the step again: with 5 pending, a start of 200 is stored as 195.
    const int32_t bias = belowStep ? 0 : stepDelta_;
    int32_t *out = raw_.insertAt(static_cast<size_t>(at), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out[i] = starts[i] - bias;
    if (belowStep)
        stepLine_ += n;
}

void LineIndex::remove(int first, int n) {
    if (n <= 0)
        return;
    if (first <= stepLine_)
        stepLine_ = (first + n - 1 <= stepLine_) ? stepLine_ - n : first - 1;
    raw_.erase(static_cast<size_t>(first), static_cast<size_t>(n));
    if (stepLine_ >= count() - 1) {
        stepLine_ = count() - 1;
        stepDelta_ = 0;
    }
}

bool LineIndex::check() const {
    if (!raw_.check() || count() < 1)
        return false;
    if (stepLine_ < 0 || stepLine_ > count() - 1 || (stepLine_ == count() - 1 && stepDelta_ != 0))
        return false;
    if (start(0) != 0)
        return false;
    for (int i = 1; i < count(); ++i) {
        if (start(i) <= start(i - 1))
            return false;
    }
    return true;
}
