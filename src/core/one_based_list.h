#pragma once

#include <QList>

// A list indexed from 1, as the picture lists and their companions are:
// entry i of a list of count() entries lives at at(i), 1 <= i <= count().
template <typename T> class OneBasedList {
public:
    int count() const { return int(items_.size()); }
    bool isEmpty() const { return items_.isEmpty(); }
    const T &at(int index) const { return items_.at(index - 1); }
    void set(int index, const T &value) { items_[index - 1] = value; }
    void append(const T &value) { items_.append(value); }
    void clear() { items_.clear(); }

    // The entries as a plain 0-based list, for sorting and bulk work.
    QList<T> &items() { return items_; }
    const QList<T> &items() const { return items_; }

private:
    QList<T> items_;
};
