// The run-time classes of the mouse tools and of the edit commands, registered in one start-up
// call: each class's unit is linked through this list (a static library drops a unit nothing
// refers to), and the class registry lists them in this order.
#pragma once

// Called at start-up (the application's initialisation, the tests' main); a second call
// registers nothing twice.
void RegisterToolAndCommandClasses();
// The mouse tools' part of it (after the tool bases and the commands).
void RegisterMouseToolClasses();
