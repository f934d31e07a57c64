#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// A small map that keeps its keys in insertion order (the order the stored text lists them in).
/// Lookups are linear: the maps the game stores hold a few dozen entries at most.
/// Keys and values live in two vectors so that V may be incomplete where the map is declared;
/// each value sits in a Slot so that bool values are real objects (no std::vector<bool> proxies).
template <class K, class V>
class OrderedMap {
  public:
    /// One entry as seen by iteration.
    template <class Value>
    struct Entry {
        const K& key;
        Value& value;
    };

    template <class Map, class Value>
    class Iterator {
      public:
        Iterator(Map* map, std::size_t index) : map_(map), index_(index) {}
        Entry<Value> operator*() const { return {map_->keys_[index_], map_->values_[index_].value}; }
        Iterator& operator++() { return ++index_, *this; }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

      private:
        Map* map_;
        std::size_t index_;
    };

    using iterator = Iterator<OrderedMap, V>;
    using const_iterator = Iterator<const OrderedMap, const V>;

    std::size_t Size() const { return keys_.size(); }
    bool Empty() const { return keys_.empty(); }
    const K& KeyAt(std::size_t i) const { return keys_[i]; }
    const V& ValueAt(std::size_t i) const { return values_[i].value; }
    V& ValueAt(std::size_t i) { return values_[i].value; }

    /// The value under key, or nullptr. The key may be of any type comparable with K (a string
    /// view for string keys), so a lookup builds no key.
    template <class Key>
    const V* Find(const Key& key) const {
        std::size_t i = IndexOf(key);
        return i == keys_.size() ? nullptr : &values_[i].value;
    }
    template <class Key>
    V* Find(const Key& key) {
        return const_cast<V*>(static_cast<const OrderedMap*>(this)->Find(key));
    }
    template <class Key>
    bool Contains(const Key& key) const {
        return IndexOf(key) != keys_.size();
    }

    /// Replaces the value of an existing key in place, or appends the key at the end.
    void Set(const K& key, V value) {
        std::size_t i = IndexOf(key);
        if (i != keys_.size()) {
            values_[i].value = std::move(value);
            return;
        }
        keys_.push_back(key);
        values_.push_back(Slot{std::move(value)});
    }
    /// The value under key, appended value-initialised when missing.
    V& operator[](const K& key) {
        std::size_t i = IndexOf(key);
        if (i == keys_.size()) Set(key, V{});
        return values_[i].value;
    }
    /// False when the key was not there.
    bool Erase(const K& key) {
        std::size_t i = IndexOf(key);
        if (i == keys_.size()) return false;
        keys_.erase(keys_.begin() + i);
        values_.erase(values_.begin() + i);
        return true;
    }
    void Clear() { keys_.clear(), values_.clear(); }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, keys_.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, keys_.size()}; }

    bool operator==(const OrderedMap& other) const {
        if (keys_ != other.keys_) return false;
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (!(values_[i].value == other.values_[i].value)) return false;
        return true;
    }

  private:
    template <class Key>
    std::size_t IndexOf(const Key& key) const {
        std::size_t i = 0;
        while (i < keys_.size() && !(keys_[i] == key)) ++i;
        return i;
    }

    struct Slot {
        V value;
    };

    std::vector<K> keys_;
    std::vector<Slot> values_;
};

}  // namespace engine
