/*
 * Defines the program-wide view pointers, all null at start; they are plain pointers and delete
 * nothing.
 */
#include "toolkit/core/ProgramViews.h"

namespace toolkit {

Application* theApplication = nullptr;
View* theApplicationView = nullptr;
MenuBar* theMenuBar = nullptr;
Desktop* theDesktop = nullptr;
StatusLine* theStatusLine = nullptr;
View* theCriticalErrorDialog = nullptr;
View* theModalView = nullptr;

}  // namespace toolkit
