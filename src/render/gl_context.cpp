#include "render/gl_context.h"

// The context this thread last made current through these classes. Anything that switches
// contexts behind their back must end with one of them current again or with none recorded.
thread_local QlnGlContext* QlnGlContext::current_ = nullptr;

QlnGlContext::~QlnGlContext()
{
    if (current_ == this)
        current_ = nullptr;
}

bool QlnGlContext::MakeCurrent()
{
    if (current_ == this)
        return true;
    if (!Activate())
        return false;
    current_ = this;
    return true;
}

void QlnGlContext::MarkCurrent() { current_ = this; }
