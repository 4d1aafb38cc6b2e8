#pragma once
// The program-wide pointers to the views that everything else reaches
// without holding them. Null until the application fills them in.

namespace toolkit {

class View;
class Group;
class Application;
class MenuBar;
class Desktop;
class StatusLine;

extern Application* theApplication;
// The same object as theApplication, seen as a view: views without owner
// forward command enabling to it, and the core does not know Application.
// The application's constructor sets both.
extern View* theApplicationView;
extern MenuBar* theMenuBar;
extern Desktop* theDesktop;
extern StatusLine* theStatusLine;
// The prepared device-error dialog, while its handler exists; the
// application's creation check asks it too.
extern View* theCriticalErrorDialog;
// Set and restored only by Group::execView.
extern View* theModalView;

}  // namespace toolkit
