/*
 * Hashes the position record: the counts and the direction first, then four optional ids, each
 * result seeding the next.
 */
#include "providers/data/paginated_exams_direction_data.h"

#include <QHashFunctions>

namespace vx::providers {

// Qt's hashes beside the record hashes declared in this namespace.
using ::qHash;

namespace {

std::size_t optionalHash(const std::optional<QString>& text, std::size_t seed) {
  // A missing id passes the seed on unchanged; a held one uses seed + 1.
  return text ? qHash(*text, seed + 1) : seed;
}

}  // namespace

std::size_t qHash(const PaginatedExamsDirectionData& d, std::size_t seed) {
  std::size_t h = qHashMulti(seed, QStringLiteral("PaginatedExamsDirectionData"), d.totalExamsCount, d.nthExam,
                             d.lastTransitionDirection);
  h = optionalHash(d.lastExamId, h);
  h = optionalHash(d.currentExamId, h);
  // A page key counts through its exam id, the one member its equality compares.
  h = optionalHash(d.currentExamKey ? std::optional<QString>(d.currentExamKey->examId) : std::nullopt, h);
  h = optionalHash(d.lastExamKey ? std::optional<QString>(d.lastExamKey->examId) : std::nullopt, h);
  return h;
}

}  // namespace vx::providers
