/*
 * Holds the text of the menu's help screens as compile-time data and hands it out as one read-only
 * list. Each entry carries the name it is looked up by, the title for the frame and a body already
 * broken into screen lines, so the drawing code splits at newlines and does no wrapping. Passages
 * shared by several printing programs are macros pasted between string literals, which the
 * compiler then joins into one literal for each page. Nothing is built or changed at run time, and
 * callers reach the table through a single accessor.
 */
#include "tools/menu/help_pages.hpp"

#include <array>

namespace qdn {

namespace {

// Said once for every printing program.
#define QDN_PRINTED_AGAIN                                                           \
  "Every report printed is also kept on the report shelf (when the settings name\n" \
  "one): back at the menu, R lists them, Enter reads one page by page, P prints\n"  \
  "it again and X makes a PDF of it.\n"

// A macro works here where a constant would not: neighbouring string literals are joined only when
// every piece is a literal, and a string_view between the quoted lines would not compile. The text
// ends in its own newline, so a page that goes on with "\n" gets one blank row before
// QDN_PRINTED_AGAIN. CUSLABEL puts it straight after a text line, while the other printing pages
// leave a blank row first. It counts as one row, and the shelf passage as three, towards the 19
// rows a page can show.
#define QDN_PRINT_KEYS \
  "While it prints: H holds the printer, C continues, Esc abandons the report.\n"

// The order matters: showHelp turns pages by stepping through this array, and indexOf falls back
// to entry 0 for a name it does not find, so MENU has to stay first. A name must match what
// programStem yields, or "REPORTS" and "EXPORT" as menu_help.cpp spells them, or its key quietly
// opens the MENU page. A fourteenth page without raising the 13 fails to compile, while a page
// removed without lowering it leaves an empty last entry that PgDn still reaches. For the row
// limit, CUSLABEL with both macros takes 14 of 19.
constexpr std::array<HelpPage, 13> pages{{
    {"MENU", "HELP - THE MENU",
     "The menu starts the back-office programs of the store.\n"
     "\n"
     "  1 to 7    start the program of that number\n"
     "  F8 F9 F10 RENT, FRANPRNT and LOOK\n"
     "  R         the reports kept on the report shelf\n"
     "  E         the export of the store's records (where it is built)\n"
     "  ? or F1   this help; then a program's key (1-7, R, E, F8-F10) for its page,\n"
     "            PgUp and PgDn to turn the pages, Esc back to the menu\n"
     "  Esc       leave QDN Plus\n"
     "\n"
     "Under the store and data directory the menu shows where this station prints\n"
     "(\"Printer:\"): a file, a device, a print queue or the PDF preview folder, as\n"
     "the settings file says (printer = ...).\n"
     "\n"
     "When a program comes back, the menu says what it printed, for example\n"
     "\"CUSLABEL printed 1 report (12 pages) - R to read it\".\n"},
    {"CUSLABEL", "HELP - CUSLABEL, MAILING LABELS",
     "Prints mailing labels for the customers chosen on its two form pages: the\n"
     "stores, customer numbers, cities, zip codes, dates and the label format\n"
     "(1, 2 or 3 across, a copier sheet or plain paper), condensed print or not.\n"
     "\n"
     "  Enter / arrows   move from field to field\n"
     "  Esc              save the criteria and print\n"
     "\n"
     "Before the labels it asks for the printer to be ready; T at the start prompt\n"
     "prints the test pattern to line the labels up.\n" QDN_PRINT_KEYS "\n" QDN_PRINTED_AGAIN},
    {"CUSSTATS", "HELP - CUSSTATS, CUSTOMER STATISTICS",
     "Ranks the customers of the chosen stores and period: top and bottom lists,\n"
     "the customer profile, the city profile and the membership dates chart.\n"
     "\n"
     "  Enter / arrows   move from field to field (two form pages)\n"
     "  Esc              save the criteria and print the reports chosen\n"
     "\n" QDN_PRINT_KEYS "\n" QDN_PRINTED_AGAIN "On the shelf a run is titled with its period.\n"},
    {"INVREGST", "HELP - INVREGST, THE INVOICE REGISTER",
     "Lists the invoices of one day, from the day's invoice file: to the screen\n"
     "(M, invoice by invoice) or to the printer (P), with or without the invoices\n"
     "found bad.\n"
     "\n"
     "  Enter / arrows   move from field to field\n"
     "  Esc              save the criteria, then M for the screen or P for paper\n"
     "  F3               on the screen view: the invoice's other page\n"
     "\n" QDN_PRINT_KEYS "\n" QDN_PRINTED_AGAIN
     "On the shelf a register is titled with its day.\n"},
    {"FRANLOG", "HELP - FRANLOG, THE FRANCHISE DAILY LOG",
     "Keeps the franchise's daily log: the day's figures read from the invoice file\n"
     "of a day (on a drive letter the settings name) and typed in, and the lists of\n"
     "the day. Its menu leads to the log form and to the franchise reports\n"
     "(FRANPRNT).\n"
     "\n"
     "  Enter / arrows   move from field to field\n"
     "  Esc              save and go back to the log's menu\n"},
    {"MERCH", "HELP - MERCH, THE MERCHANDISE ITEM EDITOR",
     "Adds, changes and removes the merchandise items the store sells. Adding,\n"
     "changing and removing may each ask for a password of the level the settings\n"
     "give them (password_levels), or the master password.\n"
     "\n"
     "  1 to 9           the choices of its menu\n"
     "  Enter / arrows   move from field to field\n"
     "  Esc              save and go back to its menu\n"},
    {"MISCLIST", "HELP - MISCLIST, MISC. RENTAL ITEMS LISTING",
     "Lists the misc. rental items: choose the units by status and location, and\n"
     "the columns to print, at 6 or 8 lines an inch, with headings or without.\n"
     "\n"
     "  Enter / arrows   move from field to field; Y or N picks a column\n"
     "  Esc              save the choices and print\n"
     "\n" QDN_PRINT_KEYS "\n" QDN_PRINTED_AGAIN},
    {"PLYRLIST", "HELP - PLYRLIST, PLAYER LISTING",
     "Lists the players (decks) the store rents out, as MISCLIST lists the misc.\n"
     "items: the units by status and location, the columns chosen.\n"
     "\n"
     "  Enter / arrows   move from field to field; Y or N picks a column\n"
     "  Esc              save the choices and print\n"
     "\n" QDN_PRINT_KEYS "\n" QDN_PRINTED_AGAIN},
    {"RENT", "HELP - RENT, RENTALS AND SALES",
     "The rentals program of the suite (here a stand-in). Its choice 2 enters the\n"
     "merchandise editor, which comes back to it.\n"
     "\n"
     "  Esc              back to the menu\n"},
    {"FRANPRNT", "HELP - FRANPRNT, FRANCHISE REPORTS",
     "Prints the franchise's weekly and monthly reports from the daily logs that\n"
     "FRANLOG keeps: choose the week or the month, then print.\n"
     "\n"
     "  Enter / arrows   move from field to field\n"
     "  Esc              print, or back to the menu\n"
     "\n" QDN_PRINT_KEYS "\n" QDN_PRINTED_AGAIN},
    {"LOOK", "HELP - LOOK, THE STORE CHECK",
     "Looks the store's files over: record files of the right lengths, the counters\n"
     "of KEYS.FIL against the files, invoices and logs that can be read, and says\n"
     "what it found. The error screen's D starts it too; \"look --check\" runs the\n"
     "same check from a shell, for a nightly job.\n"
     "\n"
     "  Esc              back to the menu\n"},
    {"REPORTS", "HELP - THE REPORT SHELF",
     "Every print job of every program is kept on the report shelf, byte for byte,\n"
     "when the settings name one (report_shelf = DIRECTORY); the oldest past\n"
     "report_shelf_keep (200) are removed.\n"
     "\n"
     "The list, newest first:  Up/Down PgUp/PgDn choose,  Enter read,\n"
     "                         Del remove (after asking),  Esc back to the menu.\n"
     "A report read:  PgUp/PgDn page,  Up/Down line,  Left/Right 10 columns,\n"
     "                Home/End a line's ends,  G go to a page,  / find a text,\n"
     "                N the next place found,  P print it again on this station's\n"
     "                printer,  X a PDF beside it,  Esc back to the list.\n"
     "Bold print shows bright, underlined print in the colour of the field guides.\n"},
    {"EXPORT", "HELP - EXPORT, THE STORE'S RECORDS AS SPREADSHEETS",
     "Writes the store's records (customers, invoices, items, logs) as CSV or XLSX\n"
     "files, one file a kind of record, for a spreadsheet or an accountant.\n"
     "\n"
     "  Enter / arrows   choose the records and the format\n"
     "  Esc              back to the menu\n"
     "\n"
     "The files go to the export directory of the settings (export_directory).\n"},
}};

#undef QDN_PRINTED_AGAIN
#undef QDN_PRINT_KEYS

}  // namespace

// The span points straight at the array and copies nothing. The array has static storage and its
// string views refer to string literals, so both stay valid for the whole run, and showHelp can
// hold one span across key presses. Returning a span also keeps the number of pages out of the
// header: callers take their limit from size().
std::span<const HelpPage> helpPages() { return pages; }

}  // namespace qdn
