#pragma once
// In the scene "Book": makes the book from its template unless one was kept
// from an earlier visit (the kept book announces itself before this scene's
// first frame).
#include <string>

#include "engine/core/component.h"

namespace Book {

class BookInstantiation : public engine::Behaviour {
 public:
  std::string bookTemplate;  // resource path of the book's object template

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  bool bookIs() const { return book_is_; }

 private:
  bool book_is_ = false;
};

}  // namespace Book
