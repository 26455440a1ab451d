#pragma once

#include <QString>
#include <exception>

/// The base of every failure that the program raises. Thrown by value, caught by reference.
class Exception : public std::exception {
public:
    explicit Exception(QString message = {}) : Message(std::move(message)) {}
    const char* what() const noexcept override;

    QString Message;

private:
    mutable QByteArray FUtf8;
};

/// Declares an exception class that only names a kind of failure.
#define DECLARE_EXCEPTION(Name, Base)                                                                                  \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
    }

/// Ends an operation silently: the user has been told already, or has cancelled.
DECLARE_EXCEPTION(EAbort, Exception);
DECLARE_EXCEPTION(EConvertError, Exception);
DECLARE_EXCEPTION(ERangeError, Exception);
DECLARE_EXCEPTION(EListError, Exception);
DECLARE_EXCEPTION(EStringListError, EListError);
DECLARE_EXCEPTION(EInvalidOperation, Exception);
DECLARE_EXCEPTION(EOutOfMemory, Exception);
DECLARE_EXCEPTION(EOutOfResources, EOutOfMemory);
DECLARE_EXCEPTION(EVariantError, Exception);
DECLARE_EXCEPTION(EIniFileException, Exception);
DECLARE_EXCEPTION(EStreamError, Exception);
DECLARE_EXCEPTION(EReadError, EStreamError);
DECLARE_EXCEPTION(EWriteError, EStreamError);
DECLARE_EXCEPTION(EFileStreamError, EStreamError);
DECLARE_EXCEPTION(EFOpenError, EFileStreamError);
DECLARE_EXCEPTION(EFCreateError, EFileStreamError);

/// Raises `EStringListError` unless 0 <= index < count.
void CheckListIndex(qsizetype index, qsizetype count);

/// The message of any exception, ours or the standard library's.
QString MessageOf(const std::exception& error);

/// The platform layers word their messages in English and pass them through this function. Start-up supplies the
/// translator once a language is loaded; until then a text is returned as it is.
QString TranslateMessage(const QString& text);
void SetMessageTranslator(QString (*translator)(const QString&));
