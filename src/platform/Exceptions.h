#pragma once

#include <QString>
#include <exception>

// The general exception class: a message text that reaches the user unchanged.
class Exception : public std::exception
{
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8())
    {
    }
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A list index outside the list.
class EStringListError : public Exception
{
public:
    using Exception::Exception;
};

// A resource (embedded table) that the program does not carry.
class EResNotFound : public Exception
{
public:
    using Exception::Exception;
};

// A file that could not be read or written.
class EFileError : public Exception
{
public:
    using Exception::Exception;
};
