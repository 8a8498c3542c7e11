#pragma once

#include <stdexcept>
#include <string>

namespace setoran {

/// Base of every error the core throws; the message is shown to the user as it stands (Indonesian).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A failed open, read, seek, write or create; the message names the file and the step.
class IoError : public Error {
public:
    using Error::Error;
};

/// A typed text that is not the number it should be, e.g. "Bukan bilangan bulat: abc".
class ConversionError : public Error {
public:
    using Error::Error;
};

} // namespace setoran
