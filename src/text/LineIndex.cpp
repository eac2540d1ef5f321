#include "text/LineIndex.h"

#include "text/HugePages.h"

#include <algorithm>
#include <cstring>

void LineIndex::assign(std::vector<int32_t> starts) {
    raw_ = std::move(starts);
    if (raw_.empty())
        raw_.push_back(0);
    gapStart_ = raw_.size();
    // Spare capacity becomes room for new lines, up to a share of the count.
    const size_t spare = std::min(raw_.capacity() - raw_.size(), std::max<size_t>(raw_.size() / 8, 1024));
    raw_.resize(raw_.size() + spare);
    gapLength_ = spare;
    stepLine_ = 0;
    stepDelta_ = 0;
}

int LineIndex::lineOf(int pos) const {
    int lo = 0, hi = count() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (start(mid) <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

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

void LineIndex::moveGap(size_t at) {
    if (at == gapStart_)
        return;
    int32_t *data = raw_.data();
    if (at < gapStart_)
        std::memmove(data + at + gapLength_, data + at, (gapStart_ - at) * sizeof(int32_t));
    else
        std::memmove(data + gapStart_, data + gapStart_ + gapLength_, (at - gapStart_) * sizeof(int32_t));
    gapStart_ = at;
}

void LineIndex::growGap(size_t atLeast) {
    if (gapLength_ >= atLeast)
        return;
    const size_t n = raw_.size() - gapLength_;
    size_t extra = std::max(atLeast, std::clamp(n / 8, size_t(64), size_t(1) << 20));
    const size_t tail = raw_.size() - gapStart_ - gapLength_;
    std::vector<int32_t> grown;
    grown.reserve(hugeFriendlySize((raw_.size() + extra) * sizeof(int32_t)) / sizeof(int32_t));
    adviseHugePages(grown.data(), grown.capacity() * sizeof(int32_t));
    grown.resize(grown.capacity());
    extra = grown.size() - raw_.size();
    std::memcpy(grown.data(), raw_.data(), gapStart_ * sizeof(int32_t));
    std::memcpy(grown.data() + gapStart_ + gapLength_ + extra, raw_.data() + gapStart_ + gapLength_,
                tail * sizeof(int32_t));
    raw_ = std::move(grown);
    gapLength_ += extra;
}

void LineIndex::insert(int at, const int32_t *starts, int n) {
    if (n <= 0)
        return;
    growGap(static_cast<size_t>(n));
    moveGap(static_cast<size_t>(at));
    // Lines up to stepLine_ hold true values; later ones lack the step.
    const bool belowStep = at <= stepLine_;
    const int32_t bias = belowStep ? 0 : stepDelta_;
    for (int i = 0; i < n; ++i)
        raw_[gapStart_ + i] = starts[i] - bias;
    gapStart_ += n;
    gapLength_ -= n;
    if (belowStep)
        stepLine_ += n;
}

void LineIndex::remove(int first, int n) {
    if (n <= 0)
        return;
    if (first <= stepLine_)
        stepLine_ = (first + n - 1 <= stepLine_) ? stepLine_ - n : first - 1;
    moveGap(static_cast<size_t>(first));
    gapLength_ += n;
    if (stepLine_ >= count() - 1) {
        stepLine_ = count() - 1;
        stepDelta_ = 0;
    }
}

bool LineIndex::check() const {
    if (gapStart_ > raw_.size() || gapLength_ > raw_.size() - gapStart_ || count() < 1)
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
