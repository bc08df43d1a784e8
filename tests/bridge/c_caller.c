/* A plain C program with no Qt of its own: loads the bridge at run time and
 * runs one transaction through the entry point named (Purchase when none is):
 *   c_caller LIB FOLDER [Purchase|Force|PreAuth|Return|DebitPurchase|DebitReturn|Generic]
 * Prints "result|TranResult|ErrorMsg" followed by "|" and each other output
 * buffer of that entry point, in the order it takes them. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "bridge/vxtransaction.h"

typedef bool (*VerifiedFn)(int32_t, const char*, const char*, const char*, const char*, const char*,
                           const char*, const char*, const char*, const char*, const char*, const char*,
                           bool*, char*, char*, char*, char*);
typedef bool (*ForceFn)(int32_t, const char*, const char*, const char*, const char*, const char*, const char*,
                        const char*, const char*, const char*, const char*, const char*, bool*, char*, char*);
typedef bool (*ReturnFn)(int32_t, const char*, const char*, const char*, const char*, const char*,
                         const char*, const char*, const char*, bool*, char*, char*);
typedef bool (*DebitFn)(int32_t, const char*, const char*, const char*, const char*, const char*, const char*,
                        const char*, const char*, const char*, const char*, const char*, bool*, char*, char*);
typedef bool (*GenericFn)(int32_t, const char*, const char*, const char*, bool*, char*, char*, char*, char*);

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    fprintf(stderr, "usage: c_caller LIB FOLDER [ENTRY]\n");
    return 2;
  }
  const char* entry = argc == 4 ? argv[3] : "Purchase";
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (lib == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  char name[64];
  snprintf(name, sizeof name, "VXTrans_CC%s", entry);
  void* fn = dlsym(lib, name);
  if (fn == NULL) {
    fprintf(stderr, "no entry point %s\n", name);
    return 1;
  }
  const char* folder = argv[2];
  bool tranResult = true;
  /* Each buffer exactly as large as the header says, holding an older text. */
  char errorMsg[VXTRANS_ERRORMSG_SIZE], approval[VXTRANS_TEXT_SIZE], avs[VXTRANS_TEXT_SIZE],
      cvv2[VXTRANS_TEXT_SIZE];
  strcpy(errorMsg, "old");
  strcpy(approval, "old");
  strcpy(avs, "old");
  strcpy(cvv2, "old");
  bool result = false;
  if (strcmp(entry, "Purchase") == 0 || strcmp(entry, "PreAuth") == 0) {
    VerifiedFn call;
    *(void**)(&call) = fn;
    result = call(0, folder, entry, "Ann", "DovrelPOS7", "4111111111111111", "2612", NULL, "25.00", "12345",
                  "1 Main St", "123", &tranResult, errorMsg, approval, avs, cvv2);
    printf("%d|%d|%s|%s|%s|%s\n", result ? 1 : 0, tranResult ? 1 : 0, errorMsg, approval, avs, cvv2);
  } else if (strcmp(entry, "Force") == 0) {
    ForceFn call;
    *(void**)(&call) = fn;
    result = call(0, folder, "Post Auth", "Ann", "DovrelPOS7", "4111111111111111", "2612", NULL, "25.00",
                  "654321", "12345", "1 Main St", &tranResult, errorMsg, avs);
    printf("%d|%d|%s|%s\n", result ? 1 : 0, tranResult ? 1 : 0, errorMsg, avs);
  } else if (strcmp(entry, "Return") == 0) {
    ReturnFn call;
    *(void**)(&call) = fn;
    result = call(0, folder, entry, "Ann", "DovrelPOS7", "4111111111111111", "2612", NULL, "25.00",
                  &tranResult, errorMsg, approval);
    printf("%d|%d|%s|%s\n", result ? 1 : 0, tranResult ? 1 : 0, errorMsg, approval);
  } else if (strcmp(entry, "DebitPurchase") == 0 || strcmp(entry, "DebitReturn") == 0) {
    DebitFn call;
    *(void**)(&call) = fn;
    result = call(0, folder, entry, "Ann", "DovrelPOS7", "25.00", "0.00", "25.00", "4111111111111111", NULL,
                  "1234", "KB", &tranResult, errorMsg, approval);
    printf("%d|%d|%s|%s\n", result ? 1 : 0, tranResult ? 1 : 0, errorMsg, approval);
  } else if (strcmp(entry, "Generic") == 0) {
    GenericFn call;
    *(void**)(&call) = fn;
    result =
        call(0, folder, entry, "\"C1\",\"Ann\",\"DovrelPOS7\"", &tranResult, errorMsg, approval, avs, cvv2);
    printf("%d|%d|%s|%s|%s|%s\n", result ? 1 : 0, tranResult ? 1 : 0, errorMsg, approval, avs, cvv2);
  } else {
    fprintf(stderr, "unknown entry point %s\n", entry);
    return 2;
  }
  return 0;
}
