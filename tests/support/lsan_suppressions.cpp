// Leaks inside system libraries that the toolkit loads (sound server client, font configuration,
// GLib's type system, the media framework, the PDF engine, Qt's global gesture registry); none of
// them is ours to free. LeakSanitizer asks for this list itself at start-up.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libpulse.so\n"
         "leak:libpulsecommon\n"
         "leak:libfontconfig.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgstreamer-1.0.so\n"
         "leak:libdbus-1.so\n"
         "leak:libQt6Pdf.so\n"
         "leak:QScroller::grabGesture\n";
}
