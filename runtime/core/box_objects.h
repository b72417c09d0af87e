// The animation box's objects: where each lies and what it shows, over the background.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vistrel::core {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Picture is the platform's decoded picture.
template <class Picture>
class BoxObjects {
 public:
  struct Object {
    Point place;  // of its top-left corner, in the box
    Size size;    // of its picture; 0 × 0 until it has one
    Picture picture{};
  };

  // Identifiers count from 1, in the order of creation.
  std::int32_t Create(Point place) {
    objects_.push_back({place, {}, Picture{}});
    return static_cast<std::int32_t>(objects_.size());
  }

  // False where `object` names none.
  bool SetPicture(std::int32_t object, Picture picture, Size size) {
    if (object < 1 || static_cast<std::size_t>(object) > objects_.size()) {
      return false;
    }
    Object& target = objects_[static_cast<std::size_t>(object - 1)];
    target.picture = std::move(picture);
    target.size = size;
    return true;
  }

  // In drawing order: each later one over the earlier ones.
  [[nodiscard]] const std::vector<Object>& All() const { return objects_; }

  // The topmost object with an opaque pixel at `at`, or 0. opaque(picture, inside) is asked
  // only for points inside the object's bounds, in its own pixels.
  template <class Opaque>
  [[nodiscard]] std::int32_t At(Point at, const Opaque& opaque) const {
    for (std::size_t i = objects_.size(); i > 0; --i) {
      const Object& object = objects_[i - 1];
      const Point inside{at.x - object.place.x, at.y - object.place.y};
      if (inside.x >= 0 && inside.y >= 0 && inside.x < object.size.width &&
          inside.y < object.size.height && opaque(object.picture, inside)) {
        return static_cast<std::int32_t>(i);
      }
    }
    return 0;
  }

 private:
  std::vector<Object> objects_;
};

}  // namespace vistrel::core
