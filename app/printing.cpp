// Printing, in a module of its own (libvlm_print) that the program loads at
// the first print. Linking the print support into the program would load it,
// and the libraries it needs, at every start, where nothing prints.

#include "pagedprint.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

// The print dialog over a document, then the document printed page by page
// under the seam's progress window; false when the writer cancelled the dialog
// or the print, or the print failed.
extern "C" Q_DECL_EXPORT bool vlmPrintDocument(QWidget* parent, QTextDocument* document, ModalSeam* seam)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return PagedPrint::print(printer, *document, *seam, parent) == PagedPrint::Outcome::Printed;
}
