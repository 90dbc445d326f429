#include "Components/AMBSystem/SMStatus.h"

namespace AMBSystem {

bool SMStatus::Status() const { return true; }

}  // namespace AMBSystem
