#pragma once
#include <QString>

// The utility object of the application shell; one instance in Globals::mf.
class MyFunctions {
public:
    // Reversible scrambler: three decimal digits per character.
    QString DecryptF(const QString& text) const;
    QString EncryptF(const QString& text) const;
    QString AddNull(qint64 number, int width) const;
    // Converts a date between YYYY-MM-DD and DD.MM.YYYY (either way, a two-digit
    // year gets "20" in front); "" when the text fits neither form. Only the
    // pieces are reordered: nothing checks that they are digits or a real date.
    QString TransformDate(const QString& text) const;
};
