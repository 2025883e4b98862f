/*
 * Add finds the place for an item by walking from the head, and the removing methods all end in
 * Unlink, which repairs the links, the cursor and the count before the element is gone for good.
 * The list owns its nodes and frees them in Unlink and Clear. On a list with elements the cursor's
 * node must be the one at the cursor's index, so any method that changes the chain has to correct
 * both. Changing an element through operator[] does not sort it again.
 */
#pragma once
// A doubly linked list kept sorted by the caller's comparison (true when the
// item goes before the element), used as a small priority queue. Items that
// compare alike keep their order of arrival. A cursor remembers the last
// indexed position, so walking the list by index is linear overall.
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

template <class T>
class LinkedListAutoSort {
 public:
  struct Node {
    T value;
    Node* next = nullptr;
    Node* prev = nullptr;
    std::string ToString() const {
      std::ostringstream s;
      s << value;
      return s.str();
    }
  };
  struct Indexer {
    int index = 0;
    Node* node = nullptr;
  };
  using Compare = std::function<bool(const T& item, const T& element)>;

  explicit LinkedListAutoSort(Compare comparer) : Comparer(std::move(comparer)) {}
  ~LinkedListAutoSort() { Clear(); }
  // A copy would hold the same raw nodes, and both destructors would delete them.
  LinkedListAutoSort(const LinkedListAutoSort&) = delete;
  LinkedListAutoSort& operator=(const LinkedListAutoSort&) = delete;

  Compare Comparer;
  int Count() const { return count_; }
  Node* head() const { return head_; }
  Node* tail() const { return tail_; }
  const Indexer& indexer() const { return indexer_; }

  void Add(T item) {
    Node* n = new Node{std::move(item)};
    if (!head_) {
      head_ = tail_ = n;
      indexer_ = {0, n};
      count_ = 1;
      return;
    }
    int position = 0;
    Node* at = head_;
    // The walk passes equal elements because the comparison is false for them. With a less-than
    // comparison, adding 2 to 1, 3, 3 stops at position 1, while adding 3 runs past the tail.
    while (at && !Comparer(n->value, at->value)) {
      at = at->next;
      ++position;
    }
    if (!at) {  // after the tail
      n->prev = tail_;
      tail_->next = n;
      tail_ = n;
    } else {
      n->next = at;
      n->prev = at->prev;
      if (at->prev)
        at->prev->next = n;
      else
        head_ = n;
      at->prev = n;
    }
    // A node put in at or before the cursor pushes the cursor's node one place back, so only the
    // index changes. With the cursor at 2, an insertion at 2 leaves it on the same node, now at 3.
    if (position <= indexer_.index) ++indexer_.index;
    ++count_;
  }

  T First() const { return head_ ? head_->value : T{}; }

  // An empty list gives T{}, which looks the same as a stored default value. Otherwise the value
  // is copied out first, since Unlink deletes the node.
  T ExtractFirst() {
    if (!head_) return T{};
    T value = head_->value;
    Unlink(head_, 0);
    return value;
  }

  T Find(const std::function<bool(const T&)>& predicate) const {
    for (Node* n = head_; n; n = n->next)
      if (predicate(n->value)) return n->value;
    return T{};
  }

  // Only the first equal element goes; further equal ones stay.
  void Remove(const T& item) {
    RemoveIf([&item](const T& v) { return v == item; });
  }
  void Remove(const std::function<bool(const T&)>& predicate) { RemoveIf(predicate); }

  // A position outside 0 .. Count-1 is the caller's error.
  T& operator[](int position) {
    if (position < 0 || position >= count_) throw std::out_of_range("index");
    if (position == 0) {
      indexer_ = {0, head_};
    } else if (position == count_ - 1) {
      indexer_ = {position, tail_};
    } else {
      // Both ends are reached directly above; any other position is walked to from the cursor, so
      // going from 50 to 51 costs one step.
      while (indexer_.index < position) {
        indexer_.node = indexer_.node->next;
        ++indexer_.index;
      }
      while (indexer_.index > position) {
        indexer_.node = indexer_.node->prev;
        --indexer_.index;
      }
    }
    return indexer_.node->value;
  }

  void Clear() {
    for (Node* n = head_; n;) {
      Node* next = n->next;
      delete n;
      n = next;
    }
    head_ = tail_ = nullptr;
    indexer_ = {};
    count_ = 0;
  }

 private:
  template <class P>
  void RemoveIf(const P& match) {
    int position = 0;
    Node* n = head_;
    while (n && !match(n->value)) {
      n = n->next;
      ++position;
    }
    if (!n) return;
    Unlink(n, position);
  }

  // The position must be the index of n, because it decides whether the cursor shifts. The cursor
  // is corrected first, while the links of n are still whole.
  void Unlink(Node* n, int position) {
    if (indexer_.node == n) {
      if (n->next) {
        indexer_.node = n->next;  // the next node takes this position
      } else {
        indexer_.node = n->prev;
        --indexer_.index;
      }
    } else if (position < indexer_.index) {
      --indexer_.index;
    }
    if (n->prev)
      n->prev->next = n->next;
    else
      head_ = n->next;
    if (n->next)
      n->next->prev = n->prev;
    else
      tail_ = n->prev;
    delete n;
    --count_;
    // Removing the only node leaves the cursor with a null node and index -1; this puts it back to
    // 0 for the next Add.
    if (count_ == 0) indexer_ = {};
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  Indexer indexer_;
  int count_ = 0;
};
