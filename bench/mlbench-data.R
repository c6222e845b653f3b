# Writes public data sets of Debian's r-cran-mlbench as C4.5 files and as
# kyrn problems, to measure accuracy on real data:
#
#   apt-get install r-base-core r-cran-mlbench
#   Rscript bench/mlbench-data.R NAME DIR
#
# NAME is one of letter, diabetes, soybean, breast-cancer, votes
# (mlbench's LetterRecognition, PimaIndiansDiabetes, Soybean, BreastCancer
# and HouseVotes84). DIR gets:
#
#   NAME.names, NAME.data, NAME.test   C4.5 files (`kyrn -f DIR/NAME`)
#   NAME-atf.kyrn, NAME-tf.kyrn        problems in the input language: one
#                                      run per class in that mode, and four
#                                      tests (below); run them as
#                                      `kyrn DIR/NAME-tf.kyrn DIR/NAME.data DIR/NAME.test`
#   NAME-atf-cv10.kyrn, NAME-tf-cv10.kyrn  the same with cross_validation = 10,
#                                      run on the same two files (the folds
#                                      are cut from all rows)
#
# The split uses no random numbers: letter keeps the data set's own one
# (the first 16 000 rows train, the last 4 000 test); the others put every
# third row (rows 3, 6, 9, ...) in the test and the rest in the training.
#
# Rows are written class last, "?" for a missing value. A value or name
# that is not a name of kyrn's input language gets one: characters other
# than letters, digits, '_' and '-' become '_', and a "v" goes before one
# that does not start with a letter ("2-4-d-injury" is "v2-4-d-injury",
# the level "1" is "v1"). Numeric columns are continuous attributes whose
# domain bounds are the least and largest value of the column, so that
# flexible matching can rate one-sided conditions; ordered factors are
# linear attributes (rules may state ranges of them), the other factors
# nominal ones.
#
# The four tests, taken in name order, each with full_report = true so
# that bench/test-figures.awk can count ties from the report:
#   t1_strict     strict matching, the defaults;
#   t2_default    strict matching, the most frequent training class as
#                 default_class;
#   t3_ratio      evaluation_of_conjunction = selectors_ratio;
#   t4_min        evaluation_of_conjunction = min (flexible conditions).

args <- commandArgs(trailingOnly = TRUE)
sets <- c(letter = "LetterRecognition", diabetes = "PimaIndiansDiabetes",
          soybean = "Soybean", "breast-cancer" = "BreastCancer",
          votes = "HouseVotes84")
if (length(args) != 2 || !(args[1] %in% names(sets))) {
  cat("usage: Rscript bench/mlbench-data.R NAME DIR\n",
      "NAME: ", paste(names(sets), collapse = ", "), "\n", sep = "")
  quit(status = 2)
}
name <- args[1]
dir <- args[2]
dir.create(dir, showWarnings = FALSE, recursive = TRUE)

suppressPackageStartupMessages(library(mlbench))
data(list = sets[[name]], package = "mlbench")
d <- get(sets[[name]])

classColumn <- c(letter = "lettr", diabetes = "diabetes", soybean = "Class",
                 "breast-cancer" = "Class", votes = "Class")[[name]]
ignored <- if (name == "breast-cancer") "Id" else character(0)

asName <- function(x) {
  x <- gsub("[^A-Za-z0-9_-]", "_", x)
  ifelse(grepl("^[A-Za-z]", x), x, paste0("v", x))
}

# The columns: attributes in the data set's order, the class last.
columns <- c(setdiff(names(d), classColumn), classColumn)
d <- d[, columns]
isTest <- if (name == "letter") seq_len(nrow(d)) > 16000 else seq_len(nrow(d)) %% 3 == 0

cells <- lapply(columns, function(col) {
  v <- d[[col]]
  out <- if (is.numeric(v)) format(v, trim = TRUE, digits = 15)
         else asName(as.character(v))
  out[is.na(v)] <- "?"
  out
})
rows <- do.call(paste, c(cells, sep = ", "))
writeLines(rows[!isTest], file.path(dir, paste0(name, ".data")))
writeLines(rows[isTest], file.path(dir, paste0(name, ".test")))

classes <- asName(levels(d[[classColumn]]))
trainingClasses <- asName(as.character(d[[classColumn]][!isTest]))
counts <- table(factor(trainingClasses, levels = classes))
majority <- names(counts)[which.max(counts)]

# C4.5 names.
entry <- function(col) {
  if (col %in% ignored) return("ignore")
  v <- d[[col]]
  if (is.numeric(v)) paste0(asName(col), ": continuous.")
  else paste0(asName(col), ": ", paste(asName(levels(v)), collapse = ", "), ".")
}
writeLines(c(paste0("| ", sets[[name]], " of the R package mlbench, written by bench/mlbench-data.R"),
             paste0(paste(classes, collapse = ", "), "."), "",
             vapply(setdiff(columns, classColumn), entry, "")),
           file.path(dir, paste0(name, ".names")))

# kyrn problems.
attribute <- function(col) {
  if (col %in% ignored) return("  ignore")
  v <- d[[col]]
  if (is.numeric(v)) {
    sprintf("  %s continuous %s, %s", asName(col),
            format(min(v, na.rm = TRUE), digits = 15), format(max(v, na.rm = TRUE), digits = 15))
  } else {
    sprintf("  %s %s { %s }", asName(col), if (is.ordered(v)) "linear" else "nominal",
            paste(asName(levels(v)), collapse = ", "))
  }
}
runNames <- paste0("c_", classes)
problem <- function(mode, folds) {
  c("description {",
    sprintf("  %s of the R package mlbench, mode = %s%s.", sets[[name]], mode,
            if (folds > 0) sprintf(", %d-fold cross-validation", folds) else ""),
    "  Written by bench/mlbench-data.R.",
    "}",
    "attributes {",
    vapply(setdiff(columns, classColumn), attribute, ""),
    sprintf("  class nominal { %s }", paste(classes, collapse = ", ")),
    "}",
    "runs {",
    "  output = class",
    if (folds > 0) sprintf("  cross_validation = %d", folds),
    sprintf("  %s { consequent = [class = %s] mode = %s }", runNames, classes, mode),
    "}",
    "tests {",
    "  t1_strict { evaluation_of_conjunction = strict full_report = true }",
    sprintf("  t2_default { evaluation_of_conjunction = strict default_class = %s full_report = true }",
            paste0("c_", majority)),
    "  t3_ratio { evaluation_of_conjunction = selectors_ratio full_report = true }",
    "  t4_min { evaluation_of_conjunction = min evaluation_of_selector = flexible full_report = true }",
    "}")
}
for (mode in c("atf", "tf")) {
  writeLines(problem(mode, 0), file.path(dir, sprintf("%s-%s.kyrn", name, mode)))
  writeLines(problem(mode, 10), file.path(dir, sprintf("%s-%s-cv10.kyrn", name, mode)))
}
cat(sprintf("%s: %d training rows, %d testing rows, %d classes (most frequent: %s) in %s\n",
            name, sum(!isTest), sum(isTest), length(classes), majority, dir))
