// The captions of the main window's menus. The "&" before a letter makes it
// the entry's hot key (the toolkit underlines it and shows nothing of the
// "&"): Alt and the title's letter opens a menu, the entry's letter then
// chooses the entry. Within one menu, and among the titles, no two letters
// are the same. The accelerators after the tab are the toolkit's too.
#pragma once

namespace menucaption {

// The titles of the menu bar, left to right.
inline constexpr const char* FILE_TITLE = "&Файл";
inline constexpr const char* EDIT_TITLE = "&Редактиране";
inline constexpr const char* CALC_TITLE = "&Изчисления";
inline constexpr const char* ANALYSIS_TITLE = "&Анализ";
inline constexpr const char* VIEW_TITLE = "Из&глед";
inline constexpr const char* WINDOWS_TITLE = "&Прозорци";
inline constexpr const char* HELP_TITLE = "По&мощ";
inline constexpr const char* const TITLES[] = {FILE_TITLE, EDIT_TITLE, CALC_TITLE, ANALYSIS_TITLE,
                                               VIEW_TITLE, WINDOWS_TITLE, HELP_TITLE};

// "Файл"
inline constexpr const char* NEW_PROJECT = "&Нов проект\tCtl-N";
inline constexpr const char* OPEN_PROJECT = "&Отвяряне\tCtl-O";
inline constexpr const char* CLOSE_PROJECT = "&Затварян\tCtl-W";
inline constexpr const char* SAVE_PROJECT = "За&пис\tCtl-S";
inline constexpr const char* IMPORT_DATA = "&Вход данни...";
inline constexpr const char* EXPORT_DATA = "Изход на &данни";
inline constexpr const char* QUIT = "&Изход\tCtl-Q";
inline constexpr const char* const FILE_MENU[] = {NEW_PROJECT, OPEN_PROJECT, CLOSE_PROJECT, SAVE_PROJECT,
                                                  IMPORT_DATA, EXPORT_DATA, QUIT};

// "Редактиране"
inline constexpr const char* EDIT_POINTS = "Редактиране на &точки";
inline constexpr const char* EDIT_MEASUREMENTS = "&Измервания";
inline constexpr const char* EDIT_CODES = "Редактиране на &кодове";
inline constexpr const char* EDIT_RECODE_TABLES = "Ред. на &прекод. таблици";
inline constexpr const char* PROJECT_SETTINGS = "&Настройка на проект";
inline constexpr const char* ADJUSTMENT_PARAMS = "П&араметри на изр.";
inline constexpr const char* const EDIT_MENU[] = {EDIT_POINTS,      EDIT_MEASUREMENTS, EDIT_CODES,
                                                  EDIT_RECODE_TABLES, PROJECT_SETTINGS, ADJUSTMENT_PARAMS};

// "Изчисления", with its two cascades
inline constexpr const char* PRELIMINARY = "&Предварителна обработка\tF2";
inline constexpr const char* PLAN_NETWORK = "П&ланова мрежа";
inline constexpr const char* HEIGHT_NETWORK = "&Височинна мрежа";
inline constexpr const char* DETAIL_SURVEY = "&Геод. снимка\tF8";
inline constexpr const char* CALC_ALL = "В&сичко\tF7";
inline constexpr const char* const CALC_MENU[] = {PRELIMINARY, PLAN_NETWORK, HEIGHT_NETWORK, DETAIL_SURVEY, CALC_ALL};
inline constexpr const char* PLAN_PRELIM = "&Предв. обработка\tF3";
inline constexpr const char* PLAN_ADJUST = "&Изравнение\tF4";
inline constexpr const char* const PLAN_MENU[] = {PLAN_PRELIM, PLAN_ADJUST};
inline constexpr const char* HEIGHT_PRELIM = "&Предв. обработка\tF5";
inline constexpr const char* HEIGHT_ADJUST = "&Изравнение\tF6";
inline constexpr const char* const HEIGHT_MENU[] = {HEIGHT_PRELIM, HEIGHT_ADJUST};

// "Анализ"
inline constexpr const char* POINT_LIST = "&Спис. на точките";
inline constexpr const char* SUMMARY = "&Резюме";
inline constexpr const char* LISTING_POGI = "ПО&ГИ";
inline constexpr const char* LISTING_POPM = "&ПОПМ";
inline constexpr const char* LISTING_PIPM = "П&ИПМ";
inline constexpr const char* LISTING_PONM = "ПО&НМ";
inline constexpr const char* LISTING_PINM = "ПИН&М";
inline constexpr const char* LISTING_GEOSN = "&ОГС";
inline constexpr const char* ACCURACY = "Оценки на &точността";
inline constexpr const char* UPDATE_REGISTER = "Обно&вяване на регистъра";
inline constexpr const char* const ANALYSIS_MENU[] = {POINT_LIST,   SUMMARY,      LISTING_POGI, LISTING_POPM,
                                                      LISTING_PIPM, LISTING_PONM, LISTING_PINM, LISTING_GEOSN,
                                                      ACCURACY,     UPDATE_REGISTER};

// "Изглед"
inline constexpr const char* SCHEME_BASE = "&Схема";
inline constexpr const char* SCHEME_PLAN = "&Планова мрежа";
inline constexpr const char* SCHEME_LEVELLING = "&Височинна мрежа";
inline constexpr const char* PROJECT_PANEL = "&Управление на проекта";
inline constexpr const char* TOOLBAR = "&Лента с бутони";
inline constexpr const char* STATUS_LINE = "С&татус линия";
inline constexpr const char* const VIEW_MENU[] = {SCHEME_BASE, SCHEME_PLAN, SCHEME_LEVELLING,
                                                  PROJECT_PANEL, TOOLBAR,  STATUS_LINE};

// "Прозорци" (the list of open windows after them numbers its entries)
inline constexpr const char* TILE_HORIZONTAL = "Подредени &Хоризонтално";
inline constexpr const char* TILE_VERTICAL = "Подредени &Вертикално";
inline constexpr const char* CASCADE = "П&адащи";
inline constexpr const char* CLOSE_CHILD = "&Затваряне";
inline constexpr const char* CLOSE_ALL = "Затваря Вси&чки";
inline constexpr const char* const WINDOWS_MENU[] = {TILE_HORIZONTAL, TILE_VERTICAL, CASCADE, CLOSE_CHILD, CLOSE_ALL};

// "Помощ"
inline constexpr const char* HELP_ENTRY = "&Помощ\tF1";
inline constexpr const char* ABOUT = "&Относно PELOX...";
inline constexpr const char* const HELP_MENU[] = {HELP_ENTRY, ABOUT};

}  // namespace menucaption
