#include "pelox/dialogs/PeloxFileDialog.h"

using namespace FX;

PeloxFileDialog::PeloxFileDialog(FXWindow* owner, const FXString& title, FXint width, FXint height)
    : FXFileDialog(owner, title, 0, 0, 0, width, height)
{
    // The toolkit's own list is not put through the translator.
    setPatternList("Всички файлове (*)");
}

FXTextField* PeloxFileDialog::nameField() const
{
    // The selector lays the name and filter rows out in its one matrix; the
    // name field is the matrix's own text field (the filter's is inside its combo).
    for (FXWindow* part = filebox->getFirst(); part; part = part->getNext())
        if (dynamic_cast<FXMatrix*>(part))
            for (FXWindow* w = part->getFirst(); w; w = w->getNext())
                if (FXTextField* field = dynamic_cast<FXTextField*>(w))
                    return field;
    return nullptr;
}

void PeloxFileDialog::show(FXuint placement)
{
    FXFileDialog::show(placement);
    if (FXTextField* field = nameField()) {
        field->setFocus();
        field->selectAll();
    }
}
