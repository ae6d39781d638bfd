#pragma once

#include <optional>
#include <string>
#include <utility>

// How a call that can fail says so: a value, or the reason it could not be had, as
// the player or the maintainer reads it ("it is a directory, not a file"). Nothing
// is thrown for a failure the caller is meant to handle; exceptions are for the
// stops that unwind the game (platform/fatal_error.h).

struct Failure {
  std::string why;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}              // NOLINT(google-explicit-constructor)
  Result(Failure failure) : why_(std::move(failure.why)) {}  // NOLINT(google-explicit-constructor)

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // The reason, when there is no value.
  const std::string& Why() const { return why_; }

 private:
  std::optional<T> value_;
  std::string why_;
};

// A call that gives nothing back but can fail.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Failure failure)
      : failed_(true), why_(std::move(failure.why)) {}  // NOLINT(google-explicit-constructor)

  explicit operator bool() const { return !failed_; }
  const std::string& Why() const { return why_; }

 private:
  bool failed_ = false;
  std::string why_;
};
