// Built into the kit only in sanitizer builds: what the sanitizers are to pass over in libraries
// we do not build ourselves. Every entry names a system library, never code of this project.
extern "C" {

// ThreadSanitizer: Mesa's software rasterizer (llvmpipe) synchronises its worker threads in code
// built without ThreadSanitizer, so their hand-offs look like races.
const char* __tsan_default_suppressions() {
  return "race:swrast_dri.so\n"
         "race:libLLVM\n";
}

}  // extern "C"
