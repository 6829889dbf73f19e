#pragma once
// Globals of the application shell, filled at start-up and kept for the run.

#include <QObject>
#include <QString>
#include <memory>

class Database;
class MyFunctions;
class Vellumory;

// Tells open windows that Globals::vlm was replaced.
class GlobalsEvents : public QObject {
    Q_OBJECT
signals:
    void vlmReplaced();
};

namespace Globals {

extern std::shared_ptr<MyFunctions> mf;
extern QString gStaging;
extern std::shared_ptr<Database> db;
extern std::shared_ptr<Database> dbs;
extern std::shared_ptr<Database> dbu;
extern std::shared_ptr<Vellumory> vlm;

GlobalsEvents* events();
// Puts a new state object into vlm and notifies open windows.
void ReplaceVlm(std::shared_ptr<Vellumory> state);

// Caution box with one "OK" button.
void MsgBox(const QString& message, const QString& explanation);
// Caution box with an action button and Cancel; true when the action was chosen.
bool Alert(const QString& message, const QString& explanation, const QString& actionCaption);
// The plain message box with the text alone.
void PlainBox(const QString& text);
// "Error: " after a failed query, "DB Error: " after a failed insert, update or delete.
void ShowQueryError(const QString& engineMessage);
void ShowDBError(const QString& engineMessage);

// Key of the encrypted databases as handed to the cipher, derived from the
// scrambled build setting.
QByteArray DatabaseKey();

} // namespace Globals
