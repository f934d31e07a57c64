/*
 * Reads answer from values_ alone, while each change is made there and also recorded in pending_,
 * so it is visible before it is stored. Flush hands the batch to the derived store's Commit. Reset
 * starts over from values read out of storage.
 */
#include "engine/storage/BufferedPreferenceStore.h"

namespace engine {

template <class T>
const T* BufferedPreferenceStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    // A missing key and a value of another type both give null, so GetInt on a stored float
    // returns its default.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::string BufferedPreferenceStore::GetString(const std::string& key) const {
    const std::string* value = Get<std::string>(key);
    return value ? *value : std::string();
}

int BufferedPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const int* value = Get<int>(key);
    return value ? *value : defaultValue;
}

float BufferedPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const float* value = Get<float>(key);
    return value ? *value : defaultValue;
}

void BufferedPreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
void BufferedPreferenceStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void BufferedPreferenceStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

bool BufferedPreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void BufferedPreferenceStore::Set(const std::string& key, PreferenceValue value) {
    values_[key] = value;
    // Keeps one entry per key: setting 1 and then 2 commits only 2.
    pending_.changes[key] = std::move(value);
}

void BufferedPreferenceStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Recorded as a deletion; merely dropping the entry would leave the old value in storage.
    pending_.changes[key] = std::nullopt;
}

void BufferedPreferenceStore::DeleteAll() {
    values_.clear();
    // Storage is emptied first at commit, so earlier changes are moot; later ones join this batch.
    pending_.changes.clear();
    pending_.deleteAll = true;
}

bool BufferedPreferenceStore::Flush() {
    if (pending_.Empty()) return true;
    // A failed batch is kept for the next Flush.
    if (!Commit(pending_)) return false;
    pending_ = PreferenceBatch();
    return true;
}

void BufferedPreferenceStore::Reset(std::unordered_map<std::string, PreferenceValue> values) {
    values_ = std::move(values);
    pending_ = PreferenceBatch();
}

}  // namespace engine
