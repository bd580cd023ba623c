// QlnObject, the reference-counted root of every engine object, with the named-object base and
// the reference arrays every engine list is made of. They live at the bottom of the layers, since
// the platform and render objects are QlnObjects too; the engine's code includes them from here.
#pragma once

#include "platform/object.h"
