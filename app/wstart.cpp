#include "wstart.h"

wStart::wStart(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vellumory: Start"));
    resize(800, 600);
}
