#pragma once
// Exception types of the framework: bad arguments and invalid operations, and
// CatchedException, the one form in which a caught exception is logged.
#include <stdexcept>
#include <string>

namespace Vexo {

class ArgumentException : public std::invalid_argument {
 public:
  ArgumentException(const std::string& message, std::string param_name)
      : std::invalid_argument(message), param_name_(std::move(param_name)) {}
  const std::string& param_name() const { return param_name_; }

 private:
  std::string param_name_;
};

class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(std::string param_name)
      : ArgumentException("Value cannot be null.", std::move(param_name)) {}
};

class InvalidOperationException : public std::logic_error {
 public:
  explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

// Type name without namespaces ("runtime_error", "InvalidOperationException").
std::string ShortTypeName(const std::exception& e);

class CatchedException : public std::exception {
 public:
  // message: prefix, a blank, the short type name of `e`, " - ", e's message.
  CatchedException(std::string_view prefix, const std::exception& e);
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  // The caught exception's trace without the empty-location markers, then "\n^^^".
  const std::string& stack_trace() const { return stack_trace_; }
  static std::string CleanStackTrace(std::string trace);
  // Builds one and writes it to the log as an exception line.
  static void Log(std::string_view prefix, const std::exception& e);

 private:
  std::string message_;
  std::string stack_trace_;
};

}  // namespace Vexo
