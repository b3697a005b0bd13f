# Checks the page's R snippets against the exports of the sample month, in the folder that holds them: the
# snippets run in the page's order, and what the page says they give is asserted.
#
# Usage: Rscript check.R SNIPPET_FOLDER   (run in the folder of month.csv and month.hourly.csv)
folder <- commandArgs(trailingOnly = TRUE)[1]
for (name in c("statistics.R", "hourly.R", "median.R")) source(file.path(folder, name))

check <- function(ok, what) if (!isTRUE(ok)) stop(what, call. = FALSE)

check(nrow(stats) == 14 * 24, "stats: 336 rows")
check(is.character(stats$code) && stats$code[1] == "00", "stats: code as text")
check(is.logical(stats$flagged) && !anyNA(stats$flagged), "stats: flagged logical")
check(is.character(stats$median_qualifying) && is.character(stats$median_descriptive), "stats: median letters text")
check(is.integer(stats$count) && is.integer(stats$hour), "stats: count and hour integer")
few <- stats$count < 10
check(all(is.na(stats$upper_decile[few])) && !anyNA(stats$upper_decile[!few]), "stats: empty statistic NA")
flagged <- stats[stats$flagged, ]
check(nrow(flagged) == sum(stats$flagged) && !anyNA(flagged$characteristic), "stats: flagged rows, no NA rows")

check(nrow(hourly) == 31 * 24, "hourly: 744 rows")
check("h'F" %in% names(hourly), "hourly: names kept")
for (column in c("hour", "slot", "offset_minutes", "h'F", "h'F2", "h'E", "h'Es")) {
  check(is.integer(hourly[[column]]), paste("hourly: integer", column))
}
check(inherits(hourly$date, "Date"), "hourly: date")
check(inherits(hourly$datetime, "POSIXct") && attr(hourly$datetime, "tzone") == "UTC", "hourly: datetime in UTC")
chosen <- !is.na(hourly$slot)
check(any(chosen) && identical(is.na(hourly$datetime), !chosen), "hourly: datetime NA where no sounding was chosen")
full_hour <- as.POSIXct(format(hourly$date[chosen]), tz = "UTC") + 3600 * hourly$hour[chosen]
seconds <- as.integer(substr(hourly$time[chosen], 7, 8))
check(all(hourly$datetime[chosen] == full_hour + 60 * hourly$offset_minutes[chosen] + seconds),
      "hourly: datetime is the full hour plus offset_minutes and the seconds")
marked <- hourly$foF2_letter %in% "/"
check(sum(marked) > 0 && !anyNA(hourly$foF2[marked]), "hourly: flagged foF2 values")
check(is.logical(hourly$foF1_letter %in% "/"), "hourly: %in% gives logical on any letter column")

fof2 <- stats$median[stats$characteristic == "foF2"]
medians <- as.numeric(fof2_median[as.character(0:23)])
check(identical(is.na(medians), is.na(fof2)) && all(medians == fof2, na.rm = TRUE), "median: the program's foF2")
# A letter column of nothing but F (spread on every value, as real months have) stays text, not R's logical FALSE.
spread <- read.csv("sao4/month.hourly.csv", check.names = FALSE, colClasses = "character")
spread$foF2_descriptive <- ifelse(spread$foF2 == "", "", "F")
dir.create("spread")
write.csv(spread, "spread/month.hourly.csv", row.names = FALSE)
sample_hourly <- hourly
setwd("spread")
source(file.path(folder, "hourly.R"))
setwd("..")
check(is.character(hourly$foF2_descriptive) && any(hourly$foF2_descriptive == "F"),
      "hourly: a letter column of F alone read as text")
hourly <- sample_hourly
cat("R snippets: as the page says\n")
