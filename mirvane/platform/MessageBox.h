#pragma once
// Modal message boxes over FOX. Caption and text are UTF-8; an empty caption
// shows the application's name. Boxes have no owner window and block until
// the user answers.

#include <string>

namespace FX {
class FXApp;
}

namespace mirvane {

enum class BoxIcon { Warning, Stop, Question, Information };
enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };

BoxAnswer ShowMessageBox(FX::FXApp* app, const std::string& caption, const std::string& text,
                         BoxIcon icon, BoxButtons buttons = BoxButtons::Ok);

}  // namespace mirvane
