#include "exchangefile.h"

#include "workprogress.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtAlgorithms>

#include <algorithm>
#include <limits>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ExchangeFile {

namespace {

// Four hex digits at `from`.
bool hex4(QByteArrayView text, qsizetype from, char16_t& v)
{
    if (from < 0 || from + 4 > text.size())
        return false;
    v = 0;
    for (qsizetype i = from; i < from + 4; ++i) {
        const char c = text[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0)
            return false;
        v = char16_t(v * 16 + d);
    }
    return true;
}

// The JSON string at `at` (on its opening quote) of text that is valid UTF-8:
// `content` is what stands between its quotes, and `at` ends after the
// closing one. False for anything this reader leaves to the framework's
// parser: a control character, an escape JSON does not know, a surrogate
// escape without its partner, no closing quote.
bool skipString(QByteArrayView text, qsizetype& at, QByteArrayView& content)
{
    if (at >= text.size() || text[at] != '"')
        return false;
    const qsizetype begin = at + 1;
    qsizetype i = begin;
    while (i < text.size()) {
#if defined(__SSE2__)
        // Sixteen bytes at a time up to a quote, a backslash or a control
        // character (a byte that is at most 0x1f).
        while (i + 16 <= text.size()) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(0x1f)), _mm_set1_epi8(0x1f));
            const uint marks = uint(
                _mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))))));
            if (marks) {
                i += qCountTrailingZeroBits(marks);
                break;
            }
            i += 16;
        }
        if (i >= text.size())
            break;
#endif
        const uchar c = uchar(text[i]);
        if (c == '"') {
            content = text.sliced(begin, i - begin);
            at = i + 1;
            return true;
        }
        if (c < 0x20)
            return false;
        if (c != '\\') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size())
            return false;
        switch (text[i + 1]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            i += 2;
            break;
        case 'u': {
            char16_t u = 0, low = 0;
            if (!hex4(text, i + 2, u))
                return false;
            i += 6;
            if (QChar::isSurrogate(u)) {
                if (!QChar::isHighSurrogate(u) || i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u' ||
                    !hex4(text, i + 2, low) || !QChar::isLowSurrogate(low))
                    return false;
                i += 6;
            }
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

// Decodes the content of a JSON string that skipString() has found
// well-formed, piece by piece: straight from the file's bytes into the
// piece's own buffer. A piece ends at the first line end after `least`
// units that stands outside any quoted name ("...") or text ('...') of an
// INSERT script, or at the end.
class Decoder {
public:
    explicit Decoder(QByteArrayView json) : m_json(json) {}

    bool atEnd() const { return m_at >= m_json.size(); }
    qsizetype position() const { return m_at; }
    qsizetype lineEnds() const { return m_lineEnds; }

    void next(QString& piece, qsizetype least)
    {
        enum class Quote { None, Name, Text };
        Quote quote = Quote::None;
        const uchar* const base = reinterpret_cast<const uchar*>(m_json.data());
        const uchar* p = base + m_at;
        const uchar* const stop = base + m_json.size();
        // Never more units than bytes: room for the piece, or for all that
        // is left when that is less.
        const qsizetype left = stop - p;
        const qsizetype want = least >= left - kRoom ? left : least + kRoom;
        if (piece.size() < want)
            piece.resize(want);
        char16_t* out = reinterpret_cast<char16_t*>(piece.data());
        qsizetype n = 0;
        qsizetype capacity = piece.size();
        auto room = [&](qsizetype units) {
            if (capacity - n >= units)
                return;
            piece.resize(std::max(capacity * 2, n + units));
            capacity = piece.size();
            out = reinterpret_cast<char16_t*>(piece.data());
        };
        while (p < stop) {
#if defined(__SSE2__)
            // Sixteen bytes at a time while they are plain ASCII other than a
            // backslash or a single quote: each becomes one unit.
            while (stop - p >= 16) {
                room(16);
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                // Negative as signed bytes: every byte of a multi-byte sequence.
                const uint marks = uint(
                    _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(bytes, _mm_setzero_si128()),
                                                   _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')),
                                                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\''))))));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n + 8),
                                 _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
                const int plain = marks ? int(qCountTrailingZeroBits(marks)) : 16;
                n += plain;
                p += plain;
                if (plain < 16)
                    break;
            }
            if (p >= stop)
                break;
#endif
            room(2);
            const uchar c = *p;
            char16_t u = c;
            if (c >= 0x80) {
                // Complete and well-formed: the whole file is valid UTF-8.
                if (c < 0xe0) {
                    out[n++] = char16_t(((c & 0x1f) << 6) | (p[1] & 0x3f));
                    p += 2;
                } else if (c < 0xf0) {
                    out[n++] = char16_t(((c & 0x0f) << 12) | ((p[1] & 0x3f) << 6) | (p[2] & 0x3f));
                    p += 3;
                } else {
                    const char32_t v = ((c & 0x07) << 18) | ((p[1] & 0x3f) << 12) | ((p[2] & 0x3f) << 6) |
                                       (p[3] & 0x3f);
                    out[n++] = QChar::highSurrogate(v);
                    out[n++] = QChar::lowSurrogate(v);
                    p += 4;
                }
                continue;
            }
            if (c != '\\') {
                ++p;
            } else {
                const char e = char(p[1]);
                p += 2;
                switch (e) {
                case 'b':
                    u = u'\b';
                    break;
                case 'f':
                    u = u'\f';
                    break;
                case 'n':
                    u = u'\n';
                    break;
                case 'r':
                    u = u'\r';
                    break;
                case 't':
                    u = u'\t';
                    break;
                case 'u': {
                    const qsizetype at = p - base;
                    hex4(m_json, at, u);
                    p += 4;
                    if (QChar::isHighSurrogate(u)) {
                        char16_t low = 0;
                        hex4(m_json, at + 6, low);
                        out[n++] = u;
                        u = low;
                        p += 6;
                    }
                    break;
                }
                default: // '"', '\\' and '/'
                    u = char16_t(e);
                    break;
                }
            }
            out[n++] = u;
            if (u == u'"') {
                quote = quote == Quote::None ? Quote::Name : quote == Quote::Name ? Quote::None : quote;
            } else if (u == u'\'') {
                quote = quote == Quote::None ? Quote::Text : quote == Quote::Text ? Quote::None : quote;
            } else if (u == u'\n') {
                ++m_lineEnds;
                if (quote == Quote::None && n >= least)
                    break;
            }
        }
        piece.truncate(n);
        m_at = p - base;
    }

private:
    // Working room beyond the least size of a piece, for the statement that
    // ends it.
    static constexpr qsizetype kRoom = 4096;

    QByteArrayView m_json;
    qsizetype m_at = 0;
    qsizetype m_lineEnds = 0;
};

// A script still in the file's bytes, in pieces of some ten thousand
// characters: large enough that the reader rarely waits for one, small
// enough to stay in the processor's cache.
class EscapedScript : public InsertScript::Source {
public:
    explicit EscapedScript(QByteArrayView json) : m_decoder(json), m_size(json.size()) {}
    bool next(QString& piece) override
    {
        if (m_decoder.atEnd())
            return false;
        m_lineEndsBefore = m_decoder.lineEnds();
        m_start = m_decoder.position();
        m_decoder.next(piece, kPiece);
        m_end = m_decoder.position();
        return true;
    }
    qsizetype lineEndsBefore() const override { return m_lineEndsBefore; }
    qsizetype pieceStart() const override { return m_start; }
    qsizetype pieceEnd() const override { return m_end; }
    qsizetype size() const override { return m_size; }

private:
    static constexpr qsizetype kPiece = 16384;
    Decoder m_decoder;
    qsizetype m_size;
    qsizetype m_lineEndsBefore = 0, m_start = 0, m_end = 0;
};

QString decodeAll(QByteArrayView json)
{
    QString out;
    Decoder(json).next(out, std::numeric_limits<qsizetype>::max());
    return out;
}

// Texts are checked a slice at a time, each followed by a report: a slice
// takes a few milliseconds.
constexpr qsizetype kSlice = qsizetype(4) << 20;

// Whether the text is valid UTF-8; nullopt once the progress is told to stop.
// Its reports count the text's bytes out of `total`.
std::optional<bool> validUtf8(QByteArrayView text, WorkProgress* progress, qsizetype total)
{
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = std::min(text.size(), at + kSlice);
        // A slice ends before a byte that begins a character. Where four
        // bytes in a row continue one, the text is invalid however it is cut.
        for (int back = 0; back < 3 && end < text.size() && (uchar(text[end]) & 0xc0) == 0x80; ++back)
            --end;
        if (!text.sliced(at, end - at).isValidUtf8())
            return false;
        at = end;
        if (progress && !progress->at(at, total))
            return std::nullopt;
    }
    return true;
}

enum class TextMembers {
    Read,     // the exporter's form
    Twice,    // a member named twice
    Stopped,  // the progress was told to stop
    Elsewhere // anything else: the framework's parser is to read it
};

// The members of a file that is one JSON object of texts, as the exporter
// writes it, checked but not decoded. Anything else (not JSON, not an object,
// a value that is no text, bytes that are no UTF-8) is left to the
// framework's parser, which then reads the file and says what is wrong with
// it, as it always has. A name given twice ends the reading at once, with the
// name in `twice`.
TextMembers readTextMembers(QByteArrayView text, WorkProgress* progress, Members& members, QString& twice)
{
    // The check of the bytes, then the walk over the members, each over the
    // whole text.
    const qsizetype total = 2 * text.size();
    const std::optional<bool> valid = validUtf8(text, progress, total);
    if (!valid)
        return TextMembers::Stopped;
    if (!*valid)
        return TextMembers::Elsewhere;
    qsizetype at = 0;
    auto blank = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    };
    blank();
    if (at >= text.size() || text[at] != '{')
        return TextMembers::Elsewhere;
    ++at;
    blank();
    if (at < text.size() && text[at] == '}') {
        ++at;
    } else {
        QByteArrayView name, value;
        for (;;) {
            if (!skipString(text, at, name))
                return TextMembers::Elsewhere;
            blank();
            if (at >= text.size() || text[at] != ':')
                return TextMembers::Elsewhere;
            ++at;
            blank();
            if (!skipString(text, at, value))
                return TextMembers::Elsewhere;
            const QString key = decodeAll(name);
            if (members.text.contains(key)) {
                twice = key;
                return TextMembers::Twice;
            }
            members.text.insert(key, Text::escaped(value));
            if (progress && !progress->at(text.size() + at, total))
                return TextMembers::Stopped;
            blank();
            if (at < text.size() && text[at] == ',') {
                ++at;
                blank();
                continue;
            }
            if (at < text.size() && text[at] == '}') {
                ++at;
                break;
            }
            return TextMembers::Elsewhere;
        }
    }
    blank();
    return at == text.size() ? TextMembers::Read : TextMembers::Elsewhere;
}

// The members of the object in a text that the framework's parser has read
// as one JSON object, counted by the commas at its top level. The parser
// keeps one member of each name, so a larger count shows a name given twice.
qsizetype membersWritten(QByteArrayView text)
{
    qsizetype commas = 0;
    int depth = 0;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '"':
            any = any || depth == 1;
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            break;
        case '{':
        case '[':
            ++depth;
            break;
        case '}':
        case ']':
            --depth;
            break;
        case ',':
            commas += depth == 1;
            break;
        default:
            break;
        }
    }
    return any ? commas + 1 : 0;
}

} // namespace

Text Text::escaped(QByteArrayView json)
{
    Text t;
    t.m_json = json;
    t.m_escaped = true;
    return t;
}

bool Text::isBlank() const
{
    const std::unique_ptr<InsertScript::Source> source = script();
    QString piece;
    while (source->next(piece))
        if (!std::all_of(piece.cbegin(), piece.cend(), [](QChar c) { return c.isSpace(); }))
            return false;
    return true;
}

std::unique_ptr<InsertScript::Source> Text::script() const
{
    if (m_escaped)
        return std::make_unique<EscapedScript>(m_json);
    return std::make_unique<InsertScript::WholeScript>(m_text);
}

Read read(const QByteArray& bytes, WorkProgress* progress)
{
    Read result;
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QString twice;
    switch (readTextMembers(text, progress, result.members, twice)) {
    case TextMembers::Read:
        result.status = Read::Status::Object;
        return result;
    case TextMembers::Twice:
        result.status = Read::Status::NotJson;
        result.members = {};
        result.error = QStringLiteral("the member \"%1\" is given twice").arg(twice);
        return result;
    case TextMembers::Stopped:
        result.status = Read::Status::Stopped;
        result.members = {};
        return result;
    case TextMembers::Elsewhere:
        result.members = {};
        break;
    }
    // The file's own bytes, not a copy of them.
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), text.size()), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.error = parseError.errorString();
        return result;
    }
    if (!doc.isObject()) {
        result.status = Read::Status::NotObject;
        return result;
    }
    const QJsonObject object = doc.object();
    if (membersWritten(text) != object.size()) {
        result.error = QStringLiteral("a member is given twice");
        return result;
    }
    result.status = Read::Status::Object;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            result.members.text.insert(it.key(), Text(it.value().toString()));
        else
            result.members.other.insert(it.key());
    }
    return result;
}

} // namespace ExchangeFile
