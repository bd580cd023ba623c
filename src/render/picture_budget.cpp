#include "render/picture_budget.h"

namespace {

std::string Dimensions(int64_t width, int64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

bool Refuse(std::string* reason, std::string why)
{
    if (reason)
        *reason = std::move(why);
    return false;
}

} // namespace

bool QlnPictureFitsBudget(int64_t width, int64_t height, int32_t maxSide, uint64_t fileSize, uint64_t leastFileSize,
                          std::string* reason)
{
    if (width <= 0 || height <= 0)
        return Refuse(reason, "the picture is empty (" + Dimensions(width, height) + ")");
    if (width > maxSide || height > maxSide)
        return Refuse(reason,
                      "the picture is " + Dimensions(width, height) + ", larger than the "
                          + Dimensions(maxSide, maxSide) + " the readers take");
    if (fileSize < leastFileSize)
        return Refuse(reason,
                      "the file's " + std::to_string(fileSize) + " bytes cannot hold a picture of "
                          + Dimensions(width, height) + " (that takes at least " + std::to_string(leastFileSize)
                          + "): it is cut short or damaged");
    return true;
}
