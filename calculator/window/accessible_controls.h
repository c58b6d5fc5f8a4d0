#pragma once
// What a screen reader is told about the calculator window: every control named
// as a user sees it (a picture button by what it does, the journal by its
// caption), each button's Alt letter as the button table gives it, and each
// register tied to the X or Y button that labels it.
#include <QString>

class QWidget;

namespace vor::calc {

// A caption as shown: the "&" that marks the underlined letter dropped, "&&" shown as "&".
QString ShownCaption(const QString& caption);

// Makes Qt ask this program for the accessible view of the table's buttons and
// of the register fields; call before the window's controls exist, as Qt keeps
// the first view it makes of a control.
void InstallAccessibleControls();

// Gives every button and tab stop of the window its spoken name.
void NameAccessibleControls(QWidget& window);

}  // namespace vor::calc
