#pragma once
#include <QString>

// The utility object of the application shell; one instance in Globals::mf.
class MyFunctions {
public:
    // Reversible scrambler: three decimal digits per character.
    QString DecryptF(const QString& text) const;
    QString EncryptF(const QString& text) const;
    QString AddNull(qint64 number, int width) const;
};
