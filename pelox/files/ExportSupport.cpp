#include "pelox/files/ExportSupport.h"

namespace exports {

const std::string& peloxCaption() {
    static const std::string caption = "PELOX";
    return caption;
}

}  // namespace exports
