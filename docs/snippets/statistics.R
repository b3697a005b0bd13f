stats <- read.csv("month.csv", check.names = FALSE, colClasses = c(code = "character", flagged = "logical",
                  median_qualifying = "character", median_descriptive = "character"))
