#pragma once
// Printing a document page by page under a progress window. The framework's
// own QTextDocument::print lays out and draws every page in one call, which
// holds the program up for seconds on a long page and cannot be stopped.

class ModalSeam;
class QPrinter;
class QTextDocument;
class QWidget;

namespace PagedPrint {

enum class Outcome { Printed, Cancelled, Failed };

// Prints `document` on `printer` as QTextDocument::print does (a copy laid
// out on the printer's pages, 2 cm margins, page numbers, the printer's page
// ranges), drawing one page at a time and updating a progress window of
// `seam` in between; the window appears only when the work takes a while,
// and its Cancel stops the print after the page in hand. So does the going
// of the document or of what holds it (its view), with the print cancelled.
//
// A long document is copied and laid out in slices of whole paragraphs, one
// after the other, each starting where a page of the whole would start: the
// layout's positions are fixed-point numbers that a document of a few
// thousand pages at printer resolution overflows, and a slice is copied and
// laid out in a moment, so that the window repaints and takes a Cancel.
//
// Output to a file goes to a temporary file beside it that takes the file's
// name only once the last page is written: a print that is cancelled or fails
// leaves no file, and an existing file of that name as it was. The file is
// created as any new file of the writer is, with the mode the umask gives.
//
// A print that fails says why in a caution box of `seam`.
Outcome print(QPrinter& printer, const QTextDocument& document, ModalSeam& seam, QWidget* parent = nullptr);

// The size of a slice in characters (0: the built-in size), so that a test
// can print a short document in several slices.
void SetSliceSizeForTesting(int characters);

} // namespace PagedPrint
