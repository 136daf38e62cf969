/*
 * Builds the GVariant dictionary that goes with a file-chooser call. FileChooserOptions adds an
 * entry for a filter list, folder or name only when the request has one, and Filter makes each
 * filter's variant with its patterns passed through CaseBlindPattern.
 */
#include "platform/desktop/portal_options.h"

#include <cctype>

namespace desktop {

namespace {

// The kind sent with each pattern to mark it as a glob.
constexpr guint32 kGlobPattern = 0;

GVariant* Filter(const FileFilter& filter) {
    GVariantBuilder patterns;
    g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
    for (const std::string& pattern : filter.patterns) {
        g_variant_builder_add(&patterns, "(us)", kGlobPattern, CaseBlindPattern(pattern).c_str());
    }
    // The format takes the builder itself and ends it, so it needs no separate end or clear. The
    // result is floating and is taken over by the container it is added to.
    return g_variant_new("(sa(us))", filter.name.c_str(), &patterns);
}

}  // namespace

std::string CaseBlindPattern(const std::string& pattern) {
    if (pattern == "*.*") return "*";
    std::string blind;
    for (const char c : pattern) {
        const auto unit = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are parts of UTF-8 sequences and must be copied whole, whatever the
        // locale calls a letter.
        if (std::isalpha(unit) == 0 || unit >= 0x80) {
            blind.push_back(c);
            continue;
        }
        blind += '[';
        blind.push_back(static_cast<char>(std::tolower(unit)));
        blind.push_back(static_cast<char>(std::toupper(unit)));
        blind += ']';
    }
    return blind;
}

GVariant* FileChooserOptions(const FileChooserRequest& request, const std::string& handleToken) {
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(handleToken.c_str()));
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    if (!request.filters.empty()) {
        GVariantBuilder filters;
        g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
        for (const FileFilter& filter : request.filters) g_variant_builder_add_value(&filters, Filter(filter));
        g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));
        // Built a second time, because the list has already taken the first variant.
        g_variant_builder_add(&options, "{sv}", "current_filter", Filter(request.filters.front()));
    }
    if (!request.folder.empty()) {
        // Sent as a byte string with its closing zero, since a native path need not be valid
        // UTF-8.
        g_variant_builder_add(&options, "{sv}", "current_folder", g_variant_new_bytestring(request.folder.c_str()));
    }
    if (request.save && !request.fileName.empty()) {
        g_variant_builder_add(&options, "{sv}", "current_name", g_variant_new_string(request.fileName.c_str()));
    }
    return g_variant_builder_end(&options);
}

}  // namespace desktop
