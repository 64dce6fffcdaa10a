/*
 * Turns English texts into Bulgarian from two constant tables, in two different ways. A toolkit
 * text must match a row in full, context and wording, and the answer is that row's own string. A
 * warning of the project-file reader is longer than its phrase, so there the phrase is searched
 * for inside the text and replaced in a copy. Nothing is changed at run time, so calls may come in
 * whatever order, and a new text needs only a new row.
 */
#include "pelox/platform/StockTexts.h"

#include <cstring>

namespace {

// One row, used by both tables. For toolkit texts the context and the English form the key
// together, because the same English may need different Bulgarian: "Any" is "всеки" for a
// character set but "всяка" for a set width or a pitch, where the noun is feminine. The rows hold
// only pointers to string literals, so the tables need no construction at startup and can be used
// from the first call on.
struct StockText {
    // Part of the key for toolkit texts. A name with a dot, such as "FXFontSelector.pitch", keeps
    // the entries of a list apart from the labels around it: "Fixed" is "Равна" under
    // "FXFontSelector" but "равна" under "FXFontSelector.pitch". In the warning phrases it is
    // empty and is not read.
    const char* context;
    // Must equal the toolkit's text byte for byte, with its letter case, ampersand, tabs and
    // trailing blank. "Create new directory with name: " ends in a blank, and a row without it
    // would not be found. In the warning phrases it is the part of the message to look for,
    // including its final full stop.
    const char* english;
    // UTF-8, in the same layout as the English. Tabs separate the label, the tip and the status
    // line help of a button, so their number has to stay the same even where the label is empty. A
    // "%s" has to stay as well, since a name is put in its place. The ampersand stands before the
    // letter that becomes the hot key.
    const char* bulgarian;
};

// Hot keys follow the Bulgarian word (Alt+Д for "Да").
constexpr StockText STOCK_TEXTS[] = {
    {"FXStatusLine", "Ready.", "Готов."},
    {"FXMessageBox", "&Yes", "&Да"},
    {"FXMessageBox", "&No", "&Не"},
    {"FXMessageBox", "&OK", "&Добре"},
    {"FXMessageBox", "&Cancel", "&Отказ"},
    {"FXMessageBox", "&Quit", "&Изход"},
    {"FXMessageBox", "&Save", "&Запис"},
    {"FXMessageBox", "&Skip", "&Пропусни"},
    {"FXMessageBox", "Skip &All", "Пропусни &всички"},
    {"FXFileSelector", "&File Name:", "&Име на файла:"},
    {"FXFileSelector", "Directory:", "Папка:"},
    {"FXFileSelector", "File F&ilter:", "&Филтър:"},
    {"FXFileSelector", "Read Only", "Само за четене"},
    {"FXFileSelector", "&OK", "&Добре"},
    {"FXFileSelector", "&Cancel", "&Отказ"},
    {"FXFileSelector", "\tGo up one directory\tMove up to higher directory.", "\tНагоре\tКъм горната папка."},
    {"FXFileSelector", "\tGo to home directory\tBack to home directory.", "\tДомашна папка\tКъм домашната папка."},
    {"FXFileSelector", "\tGo to work directory\tBack to working directory.", "\tРаботна папка\tКъм работната папка."},
    {"FXFileSelector", "\tBookmarks\tVisit bookmarked directories.", "\tОтметки\tКъм отбелязаните папки."},
    {"FXFileSelector", "&Set bookmark\t\tBookmark current directory.", "&Отбележи папката\t\tОтбелязва текущата папка."},
    {"FXFileSelector", "&Clear bookmarks\t\tClear bookmarks.", "&Изчисти отметките\t\tИзчиства отметките."},
    {"FXFileSelector", "\tCreate new directory\tCreate new directory.", "\tНова папка\tСъздава нова папка."},
    {"FXFileSelector", "\tShow list\tDisplay directory with small icons.", "\tСписък\tПапката с малки икони."},
    {"FXFileSelector", "\tShow icons\tDisplay directory with big icons.", "\tИкони\tПапката с големи икони."},
    {"FXFileSelector", "\tShow details\tDisplay detailed directory listing.", "\tПодробности\tПодробен списък на папката."},
    {"FXFileSelector", "\tShow hidden files\tShow hidden files and directories.", "\tПокажи скритите\tПоказва скритите файлове и папки."},
    {"FXFileSelector", "\tHide Hidden Files\tHide hidden files and directories.", "\tСкрий скритите\tСкрива скритите файлове и папки."},
    // The file dialog's right-click menu and its pattern list.
    {"FXFileSelector", "Up one level", "Нагоре"},
    {"FXFileSelector", "Home directory", "Домашна папка"},
    {"FXFileSelector", "Work directory", "Работна папка"},
    {"FXFileSelector", "Select all", "Избор на всички"},
    {"FXFileSelector", "Sort by", "Подреждане по"},
    {"FXFileSelector", "Name", "Име"},
    {"FXFileSelector", "Type", "Вид"},
    {"FXFileSelector", "Size", "Размер"},
    {"FXFileSelector", "Time", "Време"},
    {"FXFileSelector", "User", "Потребител"},
    {"FXFileSelector", "Group", "Група"},
    {"FXFileSelector", "Reverse", "Обратно"},
    {"FXFileSelector", "Ignore case", "Без значение малки/главни"},
    {"FXFileSelector", "View", "Изглед"},
    {"FXFileSelector", "Small icons", "Малки икони"},
    {"FXFileSelector", "Big icons", "Големи икони"},
    {"FXFileSelector", "Details", "Подробности"},
    {"FXFileSelector", "Rows", "По редове"},
    {"FXFileSelector", "Columns", "По колони"},
    {"FXFileSelector", "Hidden files", "Скрити файлове"},
    {"FXFileSelector", "Preview images", "Изображенията в умален вид"},
    {"FXFileSelector", "Normal images", "Нормален размер"},
    {"FXFileSelector", "Medium images", "Среден размер"},
    {"FXFileSelector", "Giant images", "Голям размер"},
    {"FXFileSelector", "Bookmarks", "Отметки"},
    {"FXFileSelector", "Set bookmark", "Отбележи папката"},
    {"FXFileSelector", "Clear bookmarks", "Изчисти отметките"},
    {"FXFileSelector", "New directory...", "Нова папка..."},
    {"FXFileSelector", "Copy...", "Копиране..."},
    {"FXFileSelector", "Move...", "Преместване..."},
    {"FXFileSelector", "Link...", "Връзка..."},
    {"FXFileSelector", "Delete...", "Изтриване..."},
    {"FXFileSelector", "Create New Directory", "Нова папка"},
    {"FXFileSelector", "Create new directory with name: ", "Име на новата папка: "},
    {"FXFileSelector", "Already Exists", "Вече съществува"},
    {"FXFileSelector", "File or directory %s already exists.", "Файл или папка %s вече съществува."},
    {"FXFileSelector", "Cannot Create", "Не може да бъде създадена"},
    {"FXFileSelector", "Cannot create directory %s.", "Папката %s не може да бъде създадена."},
    {"FXFileSelector", "All Files (*)", "Всички файлове (*)"},
    {"FXFileDialog", "All Files (*)", "Всички файлове (*)"},
    // The input dialogs ("Коментар", "Начален номер").
    {"FXInputDialog", "&OK", "&Добре"},
    {"FXInputDialog", "&Cancel", "&Отказ"},
    // The scheme's font dialog.
    {"FXFontSelector", "&Family:", "&Шрифт:"},
    {"FXFontSelector", "&Weight:", "&Плътност:"},
    {"FXFontSelector", "&Style:", "&Стил:"},
    {"FXFontSelector", "Si&ze:", "&Размер:"},
    {"FXFontSelector", "Character Set:", "Знаков набор:"},
    {"FXFontSelector", "Set Width:", "Ширина:"},
    {"FXFontSelector", "Pitch:", "Стъпка:"},
    {"FXFontSelector", "Fixed", "Равна"},
    {"FXFontSelector", "Variable", "Променлива"},
    {"FXFontSelector", "Scalable:", "Мащабируеми:"},
    {"FXFontSelector", "All Fonts:", "Всички шрифтове:"},
    {"FXFontSelector", "Preview:", "Образец:"},
    {"FXFontSelector", "&Accept", "&Приемане"},
    {"FXFontSelector", "&Cancel", "&Отказ"},
    {"FXFontDialog", "&Accept", "&Приемане"},
    {"FXFontDialog", "&Cancel", "&Отказ"},
    // Its lists and choices, which the selector fills without asking for a
    // translation (SchemeFontDialog puts them into Bulgarian by these).
    {"FXFontSelector.weight", "thin", "тънък"},
    {"FXFontSelector.weight", "extra light", "много светъл"},
    {"FXFontSelector.weight", "light", "светъл"},
    {"FXFontSelector.weight", "normal", "нормален"},
    {"FXFontSelector.weight", "medium", "среден"},
    {"FXFontSelector.weight", "demibold", "полуплътен"},
    {"FXFontSelector.weight", "bold", "плътен"},
    {"FXFontSelector.weight", "extra bold", "много плътен"},
    {"FXFontSelector.weight", "black", "черен"},
    {"FXFontSelector.slant", "regular", "прав"},
    {"FXFontSelector.slant", "italic", "курсив"},
    {"FXFontSelector.slant", "oblique", "наклонен"},
    {"FXFontSelector.slant", "reverse italic", "обратен курсив"},
    {"FXFontSelector.slant", "reverse oblique", "обратно наклонен"},
    {"FXFontSelector.charset", "Any", "всеки"},
    {"FXFontSelector.charset", "West European", "западноевропейски"},
    {"FXFontSelector.charset", "East European", "източноевропейски"},
    {"FXFontSelector.charset", "South European", "южноевропейски"},
    {"FXFontSelector.charset", "North European", "северноевропейски"},
    {"FXFontSelector.charset", "Cyrillic", "кирилица"},
    {"FXFontSelector.charset", "Arabic", "арабски"},
    {"FXFontSelector.charset", "Greek", "гръцки"},
    {"FXFontSelector.charset", "Hebrew", "иврит"},
    {"FXFontSelector.charset", "Turkish", "турски"},
    {"FXFontSelector.charset", "Nordic", "скандинавски"},
    {"FXFontSelector.charset", "Thai", "тайландски"},
    {"FXFontSelector.charset", "Baltic", "балтийски"},
    {"FXFontSelector.charset", "Celtic", "келтски"},
    {"FXFontSelector.charset", "Russian", "руски"},
    {"FXFontSelector.charset", "Central European (cp1250)", "централноевропейски (cp1250)"},
    {"FXFontSelector.charset", "Russian (cp1251)", "кирилица (cp1251)"},
    {"FXFontSelector.charset", "Latin1 (cp1252)", "латиница 1 (cp1252)"},
    {"FXFontSelector.charset", "Greek (cp1253)", "гръцки (cp1253)"},
    {"FXFontSelector.charset", "Turkish (cp1254)", "турски (cp1254)"},
    {"FXFontSelector.charset", "Hebrew (cp1255)", "иврит (cp1255)"},
    {"FXFontSelector.charset", "Arabic (cp1256)", "арабски (cp1256)"},
    {"FXFontSelector.charset", "Baltic (cp1257)", "балтийски (cp1257)"},
    {"FXFontSelector.charset", "Vietnam (cp1258)", "виетнамски (cp1258)"},
    {"FXFontSelector.charset", "Thai (cp874)", "тайландски (cp874)"},
    {"FXFontSelector.charset", "UNICODE", "Уникод"},
    {"FXFontSelector.setwidth", "Any", "всяка"},
    {"FXFontSelector.setwidth", "Ultra condensed", "най-тясна"},
    {"FXFontSelector.setwidth", "Extra condensed", "много тясна"},
    {"FXFontSelector.setwidth", "Condensed", "тясна"},
    {"FXFontSelector.setwidth", "Semi condensed", "полутясна"},
    {"FXFontSelector.setwidth", "Normal", "нормална"},
    {"FXFontSelector.setwidth", "Semi expanded", "полуширока"},
    {"FXFontSelector.setwidth", "Expanded", "широка"},
    {"FXFontSelector.setwidth", "Extra expanded", "много широка"},
    {"FXFontSelector.setwidth", "Ultra expanded", "най-широка"},
    {"FXFontSelector.pitch", "Any", "всяка"},
    {"FXFontSelector.pitch", "Fixed", "равна"},
    {"FXFontSelector.pitch", "Variable", "променлива"},
    {"FXFileList", "Name", "Име"},
    {"FXFileList", "Type", "Вид"},
    {"FXFileList", "Size", "Размер"},
    {"FXFileList", "Modified Date", "Променен"},
    {"FXFileList", "User", "Потребител"},
    {"FXFileList", "Group", "Група"},
    {"FXFileList", "Attributes", "Права"},
    {"FXFileList", "Link", "Връзка"},
};

// The project-file reader's English phrases.
constexpr StockText WARNING_PHRASES[] = {
    {"", "illegal section name.", "недопустимо име на раздел."},
    {"", "section name too long.", "твърде дълго име на раздел."},
    {"", "settings entry should follow a section.", "запис извън раздел."},
    {"", "illegal key name.", "недопустимо име на ключ."},
    {"", "expected '=' to follow key.", "след ключа липсва '='."},
    {"", "key name too long.", "твърде дълго име на ключ."},
    {"", "error parsing value.", "неразчетена стойност."},
    {"", "bad escape \\x without a digit, read as x.", "\\x без цифра след него, прочетено като x."},
    {"", "value cut at 1995 bytes.", "стойността е скъсена до 1995 байта."},
};

}  // namespace

// Walks the table from the top and returns the first row where both strings are equal, so a second
// row with the same key would not be reached. "FXMessageBox" with "&Yes" gives "&Да", while "&Yes"
// under "FXFileDialog" gives null, as contexts do not fall back on one another. The result points
// to a string literal: it stays valid for the whole run and must not be freed.
const char* stockTextBulgarian(const char* context, const char* message) {
    // strcmp needs two real strings. A null argument is answered like a text the table lacks, so
    // the caller has one case to handle.
    if (!context || !message) return nullptr;
    for (const StockText& t : STOCK_TEXTS)
        if (std::strcmp(t.context, context) == 0 && std::strcmp(t.english, message) == 0) return t.bulgarian;
    // Null, not the English text, lets the caller tell a missing row from a translated one and
    // choose what to show; StockTranslator then shows the original message.
    return nullptr;
}

// Works on a copy, so a warning that holds none of the phrases comes back as it was. For
// "/home/a/net.plx:12: illegal key name." the search starts at position 7, the last slash, and the
// result is "/home/a/net.plx:12: недопустимо име на ключ.".
std::string projectWarningBulgarian(const std::string& warning) {
    // The phrases follow the path's last '/' (none of them holds one), so a
    // folder that happens to be named like one stays as it is.
    const std::size_t slash = warning.rfind('/');
    // Without a slash the path is a bare file name and the whole warning is searched. Starting on
    // the slash itself does no harm, because no phrase can match there.
    const std::size_t from = slash == std::string::npos ? 0 : slash;
    std::string out = warning;
    // The loop does not stop at the first hit, so a warning with two different phrases gets both
    // translated. Replacements happen at or after `from`, so the text before it does not move and
    // `from` stays right for the phrases that follow.
    for (const StockText& p : WARNING_PHRASES) {
        const std::size_t at = out.find(p.english, from);
        // The length taken out is that of the English in bytes, and the string grows as needed,
        // since a Cyrillic letter takes two bytes in UTF-8: the 17 bytes of "illegal key name."
        // become 44.
        if (at != std::string::npos) out.replace(at, std::strlen(p.english), p.bulgarian);
    }
    return out;
}
