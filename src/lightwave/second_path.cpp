#include "lightwave/second_path.h"

#include "platform/path.h"

std::string QlnBesideFile(const char* owner, const char* name)
{
    char drive[kQlnPathBufferSize], dir[kQlnPathBufferSize], file[kQlnPathBufferSize], ext[kQlnPathBufferSize];
    char out[kQlnPathBufferSize];
    QlnSplitPath(owner ? owner : "", drive, dir, nullptr, nullptr);
    QlnSplitPath(name ? name : "", nullptr, nullptr, file, ext);
    QlnMakePath(out, drive, dir, file, ext);
    return out;
}

void QlnRecordBothPathsFailed(const QlnLoadFailure& first, const std::string& second)
{
    if (first.IsSet() && !first.notFound) {
        QlnRestoreLoadFailure(first);
        return;
    }
    if (!QlnLastLoadFailure().notFound)
        return;
    QlnLoadFailure both = first;
    if (QlnSlashedName(second.c_str()) != QlnSlashedName(first.file.c_str()))
        both.reason = "not found (nor as " + QlnSlashedName(second.c_str()) + ")";
    QlnRestoreLoadFailure(both);
}
