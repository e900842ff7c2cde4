#pragma once
// The host of attachments; declared with LAttachment, its partner.

#include "platform/powerplant/LAttachment.h"
