#include "platform/core/Exceptions.h"

namespace pl {

void Abort() { throw EAbort("Operation aborted"); }

void Assert(bool condition, const std::string& message) {
  if (!condition) throw EAssertionFailed(message);
}

namespace texts {

std::string ListIndexError(long long index) {
  return "List index out of bounds (" + std::to_string(index) + ")";
}
std::string FOpenError(const std::string& file, const std::string& reason) {
  return "Cannot open file \"" + file + "\". " + reason;
}
std::string FCreateError(const std::string& file, const std::string& reason) {
  return "Cannot create file \"" + file + "\". " + reason;
}
std::string IniWriteError(const std::string& file) { return "Unable to write to " + file; }
std::string InvalidMask(const std::string& mask, int position) {
  return "'" + mask + "' is an invalid mask at (" + std::to_string(position) + ")";
}
std::string DuplicateName(const std::string& name) {
  return "A component named " + name + " already exists";
}
std::string ResNotFound(const std::string& name) { return "Resource " + name + " not found"; }
std::string NotMainThread(const std::string& what) {
  return what + " must be called from the main thread";
}
std::string AssignError(const std::string& source, const std::string& dest) {
  return "Cannot assign a " + source + " to a " + dest;
}
std::string InvalidInteger(const std::string& text) {
  return "'" + text + "' is not a valid integer value";
}
std::string InvalidFloat(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}
std::string InvalidFormat(const std::string& format) {
  return "Format '" + format + "' invalid or incompatible with argument";
}

std::string ThreadCreateError(const std::string& reason) { return "Thread creation error: " + reason; }

}  // namespace texts
}  // namespace pl
