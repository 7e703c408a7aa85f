// "A value, or why not": the result of an operation that either produces a
// value or is stopped by an error (a message for the operator, an errno, a
// status), never both; Result<void, E> is success or an error.  Marked
// [[nodiscard]], so a failure cannot be dropped without a word.  The record
// library's system calls, kpx, and the desktop's pages, comparison and
// printing use it.  Two outcomes say more than a value or an error and keep
// types of their own: a record file access (RecordFileResult, record_file.h)
// reports the bytes read and the file's length on success and, on failure,
// the errno and whether the new record was written all the same; a save
// (SaveResult, record_save.h) adds whether the file changed on disk or was
// locked.  The terminal editor's commands act on its program state and take
// those two reports for their messages.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kpx {

// The error half of a Result, spelled at the failing return:
// `return Failure(std::string("no such field"));`.
template <class E>
struct Failure {
  explicit Failure(E e) : error(std::move(e)) {}
  E error;
};

template <class T, class E = std::string>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  template <class F>
  Result(Failure<F> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only on success.
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  // Only on failure.
  const E& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  template <class F>
  Result(Failure<F> failure) : error_(std::move(failure.error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }

  // Only on failure.
  const E& error() const { return *error_; }

 private:
  std::optional<E> error_;
};

// Success of a Result<void, E>: `return Success();`.
struct Success {
  template <class E>
  operator Result<void, E>() const {
    return Result<void, E>();
  }
};

}  // namespace kpx
