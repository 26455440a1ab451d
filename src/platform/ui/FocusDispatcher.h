#pragma once

class QWidget;

/// Starts turning focus changes into the enter and exit of `CControlEvents`. The first control with events calls it.
void InstallFocusDispatcher();

/// The control of the form that was entered last and has not been left since; it stays so while another window is in
/// front. Null before the form is first activated and after it is hidden.
QWidget* EnteredControlOf(const QWidget* form);

/// Whether the control, or something inside it, is the entered control of its form.
bool IsEntered(const QWidget* control);
