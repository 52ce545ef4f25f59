#pragma once

#include <QString>

#include <exception>

// A run-time error with its classic number and its description in the interface's language, raised
// by the readers and setters and trapped by the user-facing operations that report it.
class VbError : public std::exception
{
  public:
    enum Number {
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        BadFileNameOrNumber = 52,
        FileNotFound = 53,
        DeviceIoError = 57,
        DiskFull = 61,
        DeviceUnavailable = 68,
        PathFileAccessError = 75,
        PathNotFound = 76,
        InvalidPropertyValue = 380,
        InvalidPicture = 481,
    };

    explicit VbError(int number, QString description = {});

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return "VbError"; }

    static QString describe(int number);
    // The error a failed file system call reports for its errno.
    static VbError fromErrno(int error);

  private:
    int m_number;
    QString m_description;
};
