#pragma once
// The framework's exception classes. Every class carries its message text; the texts of the
// standard failures are built by the helpers below so that each site uses the same words.
// Exceptions are plain values: any thread may raise and catch them, and Synchronize carries one
// back to the worker that made the call.

#include <exception>
#include <string>
#include <utility>

namespace pl {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

#define PL_EXCEPTION(Name, Base)             \
  class Name : public Base {                 \
   public:                                   \
    using Base::Base;                        \
  };

// Silent exception: unwinds without a message box (see Abort()).
PL_EXCEPTION(EAbort, Exception)
PL_EXCEPTION(EConvertError, Exception)
PL_EXCEPTION(EListError, Exception)
PL_EXCEPTION(EStringListError, Exception)
PL_EXCEPTION(EStreamError, Exception)
PL_EXCEPTION(EReadError, EStreamError)
PL_EXCEPTION(EWriteError, EStreamError)
PL_EXCEPTION(EFOpenError, EStreamError)
PL_EXCEPTION(EFCreateError, EStreamError)
PL_EXCEPTION(EIniFileException, Exception)
PL_EXCEPTION(EInOutError, Exception)
PL_EXCEPTION(EMaskException, Exception)
PL_EXCEPTION(EComponentError, Exception)
PL_EXCEPTION(EInvalidOperation, Exception)
PL_EXCEPTION(EInvalidCast, Exception)
PL_EXCEPTION(EInvalidGraphic, Exception)
PL_EXCEPTION(EResNotFound, Exception)
PL_EXCEPTION(EThread, Exception)
PL_EXCEPTION(EAssertionFailed, Exception)
PL_EXCEPTION(EOutOfResources, Exception)

#undef PL_EXCEPTION

// A COM-style failure carrying its HRESULT.
class EOleSysError : public Exception {
 public:
  EOleSysError(std::string message, long errorCode) : Exception(std::move(message)), errorCode_(errorCode) {}
  long ErrorCode() const noexcept { return errorCode_; }

 private:
  long errorCode_;
};

// Throws the silent EAbort.
[[noreturn]] void Abort();

// Raises EAssertionFailed with `message` when `condition` is false, in every build.
void Assert(bool condition, const std::string& message = "Assertion failed");

// The standard texts.
namespace texts {
std::string ListIndexError(long long index);        // "List index out of bounds (%d)"
inline constexpr const char* kDuplicateString = "String list does not allow duplicates";
inline constexpr const char* kSortedListError = "Operation not allowed on sorted list";
inline constexpr const char* kReadError = "Stream read error";
inline constexpr const char* kWriteError = "Stream write error";
std::string FOpenError(const std::string& file, const std::string& reason);    // "Cannot open file \"%s\". %s"
std::string FCreateError(const std::string& file, const std::string& reason);  // "Cannot create file \"%s\". %s"
std::string IniWriteError(const std::string& file);                            // "Unable to write to %s"
std::string InvalidMask(const std::string& mask, int position);                // "'%s' is an invalid mask at (%d)"
std::string DuplicateName(const std::string& name);      // "A component named %s already exists"
inline constexpr const char* kCannotShowModal = "Cannot make a visible window modal";
inline constexpr const char* kInvalidCast = "Invalid class typecast";
inline constexpr const char* kInvalidGraphic = "Bitmap image is not valid";
std::string ResNotFound(const std::string& name);        // "Resource %s not found"
std::string NotMainThread(const std::string& what);      // "%s must be called from the main thread"
std::string AssignError(const std::string& source, const std::string& dest);  // "Cannot assign a %s to a %s"
std::string InvalidInteger(const std::string& text);     // "'%s' is not a valid integer value"
std::string InvalidFloat(const std::string& text);       // "'%s' is not a valid floating point value"
std::string InvalidFormat(const std::string& format);    // "Format '%s' invalid or incompatible with argument"
inline constexpr const char* kDateEncodeError = "Invalid argument to date encode";
inline constexpr const char* kTimeEncodeError = "Invalid argument to time encode";
inline constexpr const char* kComponentOwnsItself = "A component cannot own itself";
inline constexpr const char* kThreadWaitsForItself = "A thread cannot wait for itself";
std::string ThreadCreateError(const std::string& reason);  // "Thread creation error: %s"
}  // namespace texts

}  // namespace pl
