/*
 * Frees a status record's two texts and sets both pointers to null.
 */
#include "platform/classlib/error_status_record.h"

namespace platform {

ErrorStatusRecord::~ErrorStatusRecord() {
  MESSAGE.reset();
  PROCEDURE.reset();
}

}  // namespace platform
