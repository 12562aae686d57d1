// The page's own eglGetProcAddress, which SDL's GLES2 renderer and video code ask for each GL
// function by name. Emscripten's knows every GL function there is, so each page carried them all;
// this one knows only those SDL asks for, and the page carries only those. Any other name gets
// null, which SDL takes as a function it does not have.
#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace {

using gl_function = __eglMustCastToProperFunctionPointerType;

// One row of the lookup table. Nothing checks that the two members belong together: a caller casts
// the pointer to the type of the function it asked for by name, so a row that pairs a name with
// another function would compile and fail only when called.
struct named_gl_function {
  // Points at a string literal, so no row owns or frees it; it must not be null, because the
  // lookup passes it to strcmp.
  const char* name;
  // Held under one generic type for all signatures; it has to be cast back to the function's own
  // type before it is called.
  gl_function function;
};

// Function is deduced from the argument, so one helper takes GL functions of differing signatures.
// Naming a function here also takes its address, and that reference is what links it into the
// page.
template <typename Function>
gl_function as_gl_function(Function* function) {
  // A static_cast does not convert between unrelated function pointer types. This cast does, and
  // casting back to the original type gives the original pointer.
  return reinterpret_cast<gl_function>(function);
}

// SDL's renderer's list (SDL_gles2funcs.h), then what its video code asks for beyond it.
const named_gl_function gl_functions[] = {
    {"glActiveTexture", as_gl_function(glActiveTexture)},
    {"glAttachShader", as_gl_function(glAttachShader)},
    {"glBindAttribLocation", as_gl_function(glBindAttribLocation)},
    {"glBindTexture", as_gl_function(glBindTexture)},
    {"glBlendEquationSeparate", as_gl_function(glBlendEquationSeparate)},
    {"glBlendFuncSeparate", as_gl_function(glBlendFuncSeparate)},
    {"glClear", as_gl_function(glClear)},
    {"glClearColor", as_gl_function(glClearColor)},
    {"glCompileShader", as_gl_function(glCompileShader)},
    {"glCreateProgram", as_gl_function(glCreateProgram)},
    {"glCreateShader", as_gl_function(glCreateShader)},
    {"glDeleteProgram", as_gl_function(glDeleteProgram)},
    {"glDeleteShader", as_gl_function(glDeleteShader)},
    {"glDeleteTextures", as_gl_function(glDeleteTextures)},
    {"glDisable", as_gl_function(glDisable)},
    {"glDisableVertexAttribArray", as_gl_function(glDisableVertexAttribArray)},
    {"glDrawArrays", as_gl_function(glDrawArrays)},
    {"glEnable", as_gl_function(glEnable)},
    {"glEnableVertexAttribArray", as_gl_function(glEnableVertexAttribArray)},
    {"glFinish", as_gl_function(glFinish)},
    {"glGenFramebuffers", as_gl_function(glGenFramebuffers)},
    {"glGenTextures", as_gl_function(glGenTextures)},
    {"glGetString", as_gl_function(glGetString)},
    {"glGetError", as_gl_function(glGetError)},
    {"glGetIntegerv", as_gl_function(glGetIntegerv)},
    {"glGetProgramiv", as_gl_function(glGetProgramiv)},
    {"glGetShaderInfoLog", as_gl_function(glGetShaderInfoLog)},
    {"glGetShaderiv", as_gl_function(glGetShaderiv)},
    {"glGetUniformLocation", as_gl_function(glGetUniformLocation)},
    {"glLinkProgram", as_gl_function(glLinkProgram)},
    {"glPixelStorei", as_gl_function(glPixelStorei)},
    {"glReadPixels", as_gl_function(glReadPixels)},
    {"glScissor", as_gl_function(glScissor)},
    {"glShaderBinary", as_gl_function(glShaderBinary)},
    {"glShaderSource", as_gl_function(glShaderSource)},
    {"glTexImage2D", as_gl_function(glTexImage2D)},
    {"glTexParameteri", as_gl_function(glTexParameteri)},
    {"glTexSubImage2D", as_gl_function(glTexSubImage2D)},
    {"glUniform1i", as_gl_function(glUniform1i)},
    {"glUniform4f", as_gl_function(glUniform4f)},
    {"glUniformMatrix4fv", as_gl_function(glUniformMatrix4fv)},
    {"glUseProgram", as_gl_function(glUseProgram)},
    {"glVertexAttribPointer", as_gl_function(glVertexAttribPointer)},
    {"glViewport", as_gl_function(glViewport)},
    {"glBindFramebuffer", as_gl_function(glBindFramebuffer)},
    {"glFramebufferTexture2D", as_gl_function(glFramebufferTexture2D)},
    {"glCheckFramebufferStatus", as_gl_function(glCheckFramebufferStatus)},
    {"glDeleteFramebuffers", as_gl_function(glDeleteFramebuffers)},
    {"glGetAttribLocation", as_gl_function(glGetAttribLocation)},
    {"glGetProgramInfoLog", as_gl_function(glGetProgramInfoLog)},
    {"glGenBuffers", as_gl_function(glGenBuffers)},
    {"glDeleteBuffers", as_gl_function(glDeleteBuffers)},
    {"glBindBuffer", as_gl_function(glBindBuffer)},
    {"glBufferData", as_gl_function(glBufferData)},
    {"glBufferSubData", as_gl_function(glBufferSubData)},
    {"glGetFramebufferAttachmentParameteriv",
     as_gl_function(glGetFramebufferAttachmentParameteriv)},
};

}  // namespace

// C linkage keeps the name unmangled, so calls to eglGetProcAddress from C code link to this
// definition.
extern "C" gl_function eglGetProcAddress(const char* name) {
  // A linear search in table order: "glClear" is found at the seventh row. Order does not affect
  // the result while names are unique; of two rows with the same name, the first would win.
  for (const named_gl_function& entry : gl_functions) {
    // The whole name must match, case included: "glClear" does not match the row "glClearColor",
    // and a suffixed "glGenBuffersOES" does not find "glGenBuffers". The name asked for must be a
    // terminated string, not null.
    if (std::strcmp(entry.name, name) == 0) {
      return entry.function;
    }
  }
  // Reached once every row has failed to match, as for "glUniform3f". A further function becomes
  // available only through a row of its own in the table.
  return nullptr;
}
