#include "charfile/ZipWriter.h"

#include <zip.h>

#include <new>

namespace charfile {
namespace {

// A fixed time stamp, so that the same character packs to the same bytes.
constexpr time_t kStamp = 1577836800; // 2020-01-01

Unexpected<std::string> Failure(const std::string& what, zip_error_t* error) {
    return Unexpected("не удалось собрать архив: " + what + " (" + zip_error_strerror(error) + ")");
}

} // namespace

ZipWriter::ZipWriter() {
    zip_error_t error;
    zip_error_init(&error);
    // An empty archive in memory fails to open only when memory runs out.
    target_ = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target_ == nullptr) {
        throw std::bad_alloc();
    }
    archive_ = zip_open_from_source(target_, ZIP_TRUNCATE, &error);
    if (archive_ == nullptr) {
        zip_source_free(target_);
        throw std::bad_alloc();
    }
    zip_source_keep(target_);
    zip_error_fini(&error);
}

ZipWriter::~ZipWriter() {
    if (archive_ != nullptr) {
        zip_discard(archive_);
    }
    zip_source_free(target_);
}

Expected<void> ZipWriter::Add(const std::string& name, const QByteArray& bytes, bool compress) {
    if (archive_ == nullptr) {
        return Unexpected("не удалось собрать архив: он уже закрыт");
    }
    const QByteArray& kept = kept_.emplace_back(bytes);
    zip_source_t* source =
        zip_source_buffer(archive_, kept.constData(), static_cast<zip_uint64_t>(kept.size()), 0);
    if (source == nullptr) {
        return Failure("нет памяти", zip_get_error(archive_));
    }
    const zip_int64_t index = zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return Failure("запись \"" + name + "\" не добавляется", zip_get_error(archive_));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive_, at, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    zip_file_set_mtime(archive_, at, kStamp, 0);
    return {};
}

Expected<QByteArray> ZipWriter::Finish() {
    if (archive_ == nullptr || zip_close(archive_) != 0) {
        return Failure("архив не записывается",
                       archive_ ? zip_get_error(archive_) : zip_source_error(target_));
    }
    archive_ = nullptr;
    kept_.clear();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target_, &stat) != 0 || zip_source_open(target_) != 0) {
        return Failure("архив не читается", zip_source_error(target_));
    }
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t got =
        zip_source_read(target_, bytes.data(), static_cast<zip_uint64_t>(bytes.size()));
    zip_source_close(target_);
    if (got != static_cast<zip_int64_t>(bytes.size())) {
        return Failure("архив не читается", zip_source_error(target_));
    }
    return bytes;
}

} // namespace charfile
