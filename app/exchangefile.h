#pragma once
// The outer layer of the exchange files: one JSON object whose members hold
// the INSERT scripts of their tables. Both imports read their files with
// read(); the scripts inside are the script reader's (insertscript.h).
// Qt Core only, so the imports build for fuzzing.

#include "insertscript.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

class WorkProgress;

namespace ExchangeFile {

// The text of one member. From a file in the exporter's form it stays in the
// file's bytes, escapes and all, and is decoded as it is read: a script of
// tens of megabytes never stands whole in memory beside the file. Otherwise
// it is the string the framework's parser gave.
class Text {
public:
    Text() = default;
    explicit Text(const QString& text) : m_text(text) {}
    // The characters between the quotes of a JSON string that read() has
    // found well-formed; refers to those bytes.
    static Text escaped(QByteArrayView json);

    // Nothing but white space (as QChar::isSpace() has it), or nothing.
    bool isBlank() const;
    // Its script, piece by piece; the units of the source are the member's
    // bytes in the file, or its characters.
    std::unique_ptr<InsertScript::Source> script() const;
    // Its length in the source's units.
    qsizetype size() const { return m_escaped ? m_json.size() : m_text.size(); }

private:
    QByteArrayView m_json;
    QString m_text;
    bool m_escaped = false;
};

// The members of a file: those that hold text, and the names of the others.
struct Members {
    QHash<QString, Text> text;
    QSet<QString> other;
    bool contains(const QString& name) const { return text.contains(name) || other.contains(name); }
};

struct Read {
    enum class Status {
        Object,    // members holds the object's members
        NotObject, // JSON, but no object
        NotJson,   // error holds the parser's message, or names a member given twice
        Stopped    // the progress was told to stop
    };
    Status status = Status::NotJson;
    QString error;
    Members members;
};

// Reads the bytes of a file; a UTF-8 byte order mark before the object is
// skipped. The exporter's form (an object of texts in UTF-8) is checked
// without copying its texts, which then refer to `bytes`: keep them while the
// result is used. Anything else goes to the framework's JSON parser, which
// reads every spelling of JSON and says what is wrong with a file that is
// none. An object that names a member twice is no exchange file (the parser
// would keep the last and drop the first without a word): NotJson. The
// checks of the exporter's form report to `progress`, whose stop ends them.
Read read(const QByteArray& bytes, WorkProgress* progress = nullptr);

} // namespace ExchangeFile
