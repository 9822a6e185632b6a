#pragma once
// The one way the game reads a JSON text: scenes, templates, scripts, animations, the saved
// document, picture descriptions and anything a server sends go through readJson().
//
// Why not Json::parse: its DOM copies, compares and prints recursively, so a text nested a
// million levels deep overflows the stack long after parsing "succeeded"; a number past the
// range of a double throws an out_of_range error that callers catching parse_error miss; and
// the member-ordered object searches its members on every insert, so one object with 100,000
// members takes minutes. Here the text is read through the SAX interface into a DOM we build
// ourselves: nesting deeper than kMaxJsonDepth stops the read at once (before any deep value
// exists), every error names the JSON path where it happened, nothing throws, and members
// are indexed while an object is built, so reading is linear in the text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/json.hpp"

namespace engine {

/// Deepest nesting of arrays and objects any document may have. Our own files go 14 deep;
/// the limit leaves room for hand-written content and keeps every recursive walk over a
/// document (copies, dumps, loaders) far from the stack's end.
inline constexpr int kMaxJsonDepth = 128;

/// Why a read failed.
struct JsonReadError {
  std::string path;     ///< JSON path where it went wrong: "/" for the root, "/objects/0/name"
  std::string problem;  ///< what was wrong, without the path
  /// "<label>: <path>: <problem>", the form every loader reports.
  std::string describe(std::string_view label) const;
};

namespace json_detail {

// One open array or object while the text is read.
template <class J>
struct Frame {
  J* node;
  bool isArray;
  size_t count = 0;      // values finished in this container
  std::string key;       // member being read (objects)
  std::unordered_map<std::string, size_t> index;  // member -> position (ordered objects)
};

std::string stripExceptionPrefix(std::string what);

template <class J>
class Builder {
 public:
  using number_integer_t = typename J::number_integer_t;
  using number_unsigned_t = typename J::number_unsigned_t;
  using number_float_t = typename J::number_float_t;
  using string_t = typename J::string_t;
  using binary_t = typename J::binary_t;

  Builder(J& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

  bool null() { return put(J(nullptr)); }
  bool boolean(bool v) { return put(J(v)); }
  bool number_integer(number_integer_t v) { return put(J(v)); }
  bool number_unsigned(number_unsigned_t v) { return put(J(v)); }
  bool number_float(number_float_t v, const string_t&) { return put(J(v)); }
  bool string(string_t& v) { return put(J(std::move(v))); }
  bool binary(binary_t&) { return put(J()); }  // JSON text has no binary values

  bool start_object(std::size_t) { return open(J::object(), false); }
  bool key(string_t& k) {
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(J::array(), true); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    fail(stripExceptionPrefix(ex.what()));
    return false;
  }

  const std::optional<JsonReadError>& error() const { return error_; }

 private:
  // Adds a finished value at the current place; returns where it went.
  J* place(J&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame<J>& f = stack_.back();
    ++f.count;
    if (f.isArray) {
      auto& arr = f.node->template get_ref<typename J::array_t&>();
      arr.push_back(std::move(v));
      return &arr.back();
    }
    auto& obj = f.node->template get_ref<typename J::object_t&>();
    if constexpr (std::is_same_v<J, nlohmann::ordered_json>) {
      // A repeated member keeps its first place and takes the last value, as Json::parse does.
      auto [it, fresh] = f.index.try_emplace(f.key, obj.size());
      // The ordered object is a vector of members underneath: appending is what we want,
      // the index already answered "is it there?".
      auto& members = static_cast<typename J::object_t::Container&>(obj);
      if (!fresh) {
        members[it->second].second = std::move(v);
        return &members[it->second].second;
      }
      members.emplace_back(f.key, std::move(v));
      return &members.back().second;
    } else {
      J& slot = obj[f.key];
      slot = std::move(v);
      return &slot;
    }
  }

  bool put(J&& v) {
    place(std::move(v));
    return true;
  }

  bool open(J&& container, bool isArray) {
    if (static_cast<int>(stack_.size()) >= maxDepth_) {
      fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
      return false;
    }
    J* node = place(std::move(container));
    if (!stack_.empty()) --stack_.back().count;  // counted when it closes
    stack_.push_back(Frame<J>{node, isArray});
    return true;
  }

  bool close() {
    stack_.pop_back();
    if (!stack_.empty()) ++stack_.back().count;
    return true;
  }

  void fail(std::string problem) {
    if (error_) return;
    std::string path;
    for (const Frame<J>& f : stack_) {
      path += '/';
      if (f.isArray) {
        path += std::to_string(f.count);
      } else {
        // A hostile key could be huge: the path only has to point at it.
        constexpr size_t kMaxKey = 48;
        path += f.key.size() <= kMaxKey ? f.key : f.key.substr(0, kMaxKey) + "...";
      }
    }
    error_ = JsonReadError{path.empty() ? "/" : path, std::move(problem)};
  }

  J& root_;
  int maxDepth_;
  std::vector<Frame<J>> stack_;
  std::optional<JsonReadError> error_;
};

}  // namespace json_detail

/// Reads `text` as one JSON document (nothing but white space after it). Never throws.
/// J is engine::Json (members in file order) or nlohmann::json (members sorted).
template <class J = Json>
std::optional<J> readJsonAs(std::string_view text, JsonReadError& error, int maxDepth = kMaxJsonDepth) {
  J root;
  json_detail::Builder<J> builder(root, maxDepth);
  bool ok = false;
  try {
    ok = J::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    // The SAX reader reports through parse_error; anything else (out of memory) lands here.
    error = JsonReadError{"/", json_detail::stripExceptionPrefix(e.what())};
    return std::nullopt;
  }
  if (builder.error()) {
    error = *builder.error();
    return std::nullopt;
  }
  if (!ok) {
    error = JsonReadError{"/", "the text is not JSON"};
    return std::nullopt;
  }
  return root;
}

/// readJsonAs<Json> with the message ready: "<label>: <path>: <problem>" in `error`.
std::optional<Json> readJson(std::string_view text, std::string_view label, std::string& error,
                             int maxDepth = kMaxJsonDepth);

}  // namespace engine
