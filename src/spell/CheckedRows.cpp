/*
 * Builds one byte-string key per row and looks it up in two hash maps, so ageing rows out takes a
 * swap and a clear, not bookkeeping for each row.
 */
#include "spell/CheckedRows.h"

#include <cstring>

const std::string &CheckedRows::keyOf(const Row &row) {
    const int bounds[2] = {row.from, row.to};
    // Fixed-width bounds and one flag byte precede the text, so different rows cannot share a key;
    // startsLine and skipLinks alone give 1 | 4 = 5.
    const char flags = static_cast<char>(row.window.startsLine | row.window.endsLine << 1 | row.window.skipLinks << 2);
    key_.resize(sizeof bounds + 1 + row.text.size());
    std::memcpy(key_.data(), bounds, sizeof bounds);
    key_[sizeof bounds] = flags;
    std::memcpy(key_.data() + sizeof bounds + 1, row.text.data(), row.text.size());
    return key_;
}

void CheckedRows::turnOverWhenFull() {
    // With 1024 recent rows the next insertion turns over, which keeps the two maps within 2048
    // together.
    if (recent_.size() < MaxRows / 2)
        return;
    older_.swap(recent_);
    recent_.clear();
}

const std::vector<WordSpan> *CheckedRows::find(const Row &row) {
    const std::string &key = keyOf(row);
    if (const auto it = recent_.find(std::string_view(key)); it != recent_.end())
        return &it->second;
    const auto it = older_.find(std::string_view(key));
    if (it == older_.end())
        return nullptr;
    // Taken out first, the node survives a turnover that discards the older map.
    auto node = older_.extract(it);
    turnOverWhenFull();
    return &recent_.insert(std::move(node)).position->second;
}

void CheckedRows::store(const Row &row, std::vector<WordSpan> misspelt) {
    const std::string &key = keyOf(row);
    if (const auto it = older_.find(std::string_view(key)); it != older_.end())
        older_.erase(it);
    turnOverWhenFull();
    recent_.insert_or_assign(key, std::move(misspelt));
}

void CheckedRows::clear() {
    recent_.clear();
    older_.clear();
}
